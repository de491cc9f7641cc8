// The address book driver, its connection to a profile's address books, metadata and catalog.
#include "ABDriver.hxx"

#include "ABResultSet.hxx"
#include "ABTable.hxx"
#include "MBootstrap.hxx"

#include <file/FDriverEntry.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/likematch.hxx>
#include <dbcommon/metadataresultset.hxx>
#include <dbcommon/sharedresources.hxx>

#include <com/tav/quor/qdbc/ColumnSearch.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <cppo/exception.hxx>
#include <com/tav/quor/qdbc/DriverPropertyInfo.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/util/XRefreshable.hxx>
#include <mozprofile/abthread.hxx>
#include <mozprofile/bootstrap.hxx>
#include <mozprofile/profiles.hxx>

#include <algorithm>

namespace connectivity::mozab
{

namespace
{
// The text behind the URL's second colon.
rtl::OUString addressPart(const rtl::OUString& rURL)
{
    const sal_Int32 nFirst = rURL.indexOf(':');
    const sal_Int32 nSecond = nFirst >= 0 ? rURL.indexOf(':', nFirst + 1) : -1;
    return nSecond >= 0 ? rURL.copy(nSecond + 1) : rtl::OUString();
}
// The driver's configuration group below its settings node; none when it cannot be read.
orv::Reference<container::XNameAccess>
driverSettings(const orv::Reference<lang::XMultiServiceFactory>& xFactory, const char16_t* pGroup)
{
    if (!xFactory.is())
        return nullptr;
    orv::Reference<lang::XMultiServiceFactory> xProvider(
        xFactory->createInstance(u"com.tav.quor.configuration.ConfigurationProvider"), orv::QUERY);
    if (!xProvider.is())
        return nullptr;
    const rtl::OUString aPath = rtl::OUString(u"/org.lumivex.Office.DataAccess/DriverSettings/") +
                                DRIVER_IMPLEMENTATION_NAME + u"/" + pGroup;
    return orv::Reference<container::XNameAccess>(
        xProvider->createInstanceWithArguments(
            u"com.tav.quor.configuration.ConfigurationAccess",
            {orv::Any(beans::PropertyValue(u"nodepath", -1, orv::Any(aPath),
                                           beans::PropertyState_DIRECT_VALUE)),
             orv::Any(beans::PropertyValue(u"depth", -1, orv::Any(sal_Int32(-1)),
                                           beans::PropertyState_DIRECT_VALUE))}),
        orv::QUERY);
}

// The configured aliases of the card fields (field name, alias), in the configuration's order.
std::vector<std::pair<rtl::OUString, rtl::OUString>>
readColumnAliases(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
{
    std::vector<std::pair<rtl::OUString, rtl::OUString>> aAliases;
    try
    {
        orv::Reference<container::XNameAccess> xAliases =
            driverSettings(xFactory, u"ColumnAliases");
        if (!xAliases.is())
            return aAliases;
        for (const rtl::OUString& rName : xAliases->getElementNames())
        {
            rtl::OUString aAlias;
            xAliases->getByName(rName) >>= aAlias;
            aAliases.emplace_back(rName, aAlias);
        }
    }
    catch (const orv::Exception&)
    {
        // Whatever keeps the aliases from being read (most often: none are configured) leaves
        // the fields under their own names, with the aliases read so far.
        cppo::logDroppedException();
    }
    return aAliases;
}

// The names the standard books are shown under: the configured descriptions, where they are
// set and not empty.
mozprofile::StandardBookNames
readBookNames(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
{
    mozprofile::StandardBookNames aNames;
    try
    {
        orv::Reference<container::XNameAccess> xPreferences =
            driverSettings(xFactory, u"MozillaPreferences");
        if (!xPreferences.is())
            return aNames;
        for (const auto& [pKey, pName] : {std::pair{u"PabDescription", &aNames.aPersonal},
                                          std::pair{u"HisDescription", &aNames.aCollected}})
        {
            rtl::OUString aText;
            if (xPreferences->hasByName(pKey) && (xPreferences->getByName(pKey) >>= aText) &&
                !aText.isEmpty())
                *pName = utf8(aText);
        }
    }
    catch (const orv::Exception&)
    {
        // Without readable settings the books keep their standard names.
        cppo::logDroppedException();
    }
    return aNames;
}
} // namespace

EDriverType classifyURL(const rtl::OUString& rURL)
{
    const rtl::OUString aAddress = addressPart(rURL);
    const sal_Int32 nColon = aAddress.indexOf(':');
    if (aAddress.isEmpty())
        return EDriverType::Unrecognized;
    const rtl::OUString aScheme = nColon >= 0 ? aAddress.copy(0, nColon) : aAddress;
    const struct
    {
        const char16_t* pWord;
        EDriverType eType;
    } aWords[] = {{u"outlook", EDriverType::Outlook},
                  {u"outlookexp", EDriverType::OutlookExpress},
                  {u"mozilla", EDriverType::Mozilla},
                  {u"thunderbird", EDriverType::Thunderbird},
                  {u"ldap", EDriverType::Ldap}};
    for (const auto& r : aWords)
        if (aScheme == r.pWord)
            return r.eType;
    return EDriverType::Unrecognized;
}

rtl::OUString MozabDriver::getImplementationName_Static()
{
    return DRIVER_IMPLEMENTATION_NAME;
}

orv::Sequence<rtl::OUString> MozabDriver::getSupportedServiceNames_Static()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.Driver")};
}

rtl::OUString MozabDriver::getImplementationName()
{
    return getImplementationName_Static();
}

orv::Sequence<rtl::OUString> MozabDriver::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

bool MozabDriver::supportsService(const rtl::OUString& rServiceName)
{
    for (const rtl::OUString& s : getSupportedServiceNames_Static())
        if (s == rServiceName)
            return true;
    return false;
}

bool MozabDriver::acceptsURL(const rtl::OUString& url)
{
    return url.startsWith(URL_PREFIX) && classifyURL(url) != EDriverType::Unrecognized;
}

orv::Reference<qdbc::XConnection>
MozabDriver::connect(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>& info)
{
    if (!acceptsURL(url))
        return nullptr;
    // The Mozilla environment is up before the connection is made: the bootstrap service,
    // created through the service factory (one object per process).
    orv::Reference<orv::XInterface> xBootstrap;
    if (getFactory().is())
        xBootstrap = getFactory()->createInstance(
            rtl::OUString::createFromAscii(mozprofile::BOOTSTRAP_SERVICE_NAME));
    if (!xBootstrap.is())
        (void)mozprofile::MozillaBootstrap::instance();
    return connectSerialised(url, info, [this] { return new OMozabConnection(this); });
}

orv::Sequence<qdbc::DriverPropertyInfo>
MozabDriver::getPropertyInfo(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>&)
{
    if (!acceptsURL(url))
    {
        SharedResources aResources;
        dbtools::throwGenericSQLException(
            aResources.getResourceString(ResourceId::STR_URL_NOT_ACCEPTED),
            static_cast<qdbc::XDriver*>(this));
    }
    if (classifyURL(url) != EDriverType::Ldap)
        return {};
    return {qdbc::DriverPropertyInfo(u"BaseDN", u"Base DN.", false, rtl::OUString(), {}),
            qdbc::DriverPropertyInfo(u"MaxRowCount", u"Records (max.)", false, u"100", {})};
}

// ---- connection

OMozabConnection::~OMozabConnection() = default;

void OMozabConnection::construct(const rtl::OUString& rURL,
                                 const orv::Sequence<beans::PropertyValue>& rInfo)
{
    setURL(rURL);
    const EDriverType eType = classifyURL(rURL);
    const rtl::OUString aAddress = addressPart(rURL);
    const sal_Int32 nColon = aAddress.indexOf(':');
    if (eType == EDriverType::Ldap)
    {
        constructLdap(nColon >= 0 ? aAddress.copy(nColon + 1) : rtl::OUString(), nColon >= 0,
                      rInfo);
        return;
    }
    if (eType != EDriverType::Thunderbird && eType != EDriverType::Mozilla)
        dbtools::throwGenericSQLException(
            rtl::OUString(u"Only the address books of Mozilla and Thunderbird profiles and LDAP "
                          u"directories can be read here, not Outlook's."),
            self());
    const mozprofile::ProductKind eProduct = eType == EDriverType::Thunderbird
                                                 ? mozprofile::ProductKind::Thunderbird
                                                 : mozprofile::ProductKind::Mozilla;
    mozprofile::ProfileInventory aInventory;
    // "thunderbird:" with nothing behind the colon, as the database wizard writes it, names no
    // profile: the default one is meant.
    const rtl::OUString aNamed = nColon >= 0 ? aAddress.copy(nColon + 1) : rtl::OUString();
    m_aProfile = !aNamed.isEmpty() ? utf8(aNamed) : aInventory.defaultProfileName(eProduct);
    if (!aInventory.hasProfile(eProduct, m_aProfile))
        dbtools::throwGenericSQLException(
            rtl::OUString(u"There is no profile \"") + rtl::OUString::fromUtf8(m_aProfile) +
                u"\" in " + rtl::OUString::fromUtf8(aInventory.productDirectory(eProduct)) +
                u"profiles.ini.",
            self());
    m_aProfileFolder = aInventory.profileDirectoryPath(eProduct, m_aProfile);
    m_aBookNames = readBookNames(getDriver()->getFactory());
    m_aDirectories = mozprofile::profileDirectories(m_aProfileFolder, m_aBookNames);
    m_aAliases = ColumnAliasMap(readColumnAliases(getDriver()->getFactory()));
    // The books' queries run on the address book thread.
    bool bReady = false;
    if (!mozprofile::AddressBookThread::init(bReady) || !bReady)
        dbtools::throwGenericSQLException(
            rtl::OUString(u"The address book thread could not be started."), self());
}

void OMozabConnection::constructLdap(const rtl::OUString& rAdditional, bool bHasAdditional,
                                     const orv::Sequence<beans::PropertyValue>& rInfo)
{
    m_bLdap = true;
    mozprofile::LdapSettings aSettings;
    rtl::OUString aHost, aBaseDn, aBindDn, aPassword;
    sal_Int32 nPort = -1;
    // The URL's "host" or "host:port"; a port of 0 or no number is the default one.
    if (bHasAdditional && !rAdditional.isEmpty())
    {
        const sal_Int32 nColon = rAdditional.indexOf(':');
        aHost = nColon >= 0 ? rAdditional.copy(0, nColon) : rAdditional;
        if (nColon >= 0)
            nPort = rAdditional.copy(nColon + 1).toInt32();
        if (nPort <= 0)
            nPort = -1;
    }
    // A value of another type than the setting's leaves it as it was; the last one wins.
    for (const beans::PropertyValue& rProperty : rInfo)
    {
        if (rProperty.Name == u"HostName")
            rProperty.Value >>= aHost;
        else if (rProperty.Name == u"BaseDN")
            rProperty.Value >>= aBaseDn;
        else if (rProperty.Name == u"user")
            rProperty.Value >>= aBindDn;
        else if (rProperty.Name == u"password")
            rProperty.Value >>= aPassword;
        else if (rProperty.Name == u"UseSSL")
            rProperty.Value >>= aSettings.bUseSsl;
        else if (rProperty.Name == u"PortNumber")
            rProperty.Value >>= nPort;
        else if (rProperty.Name == u"MaxRowCount")
            rProperty.Value >>= m_nMaxResultRecords;
    }
    if (aHost.isEmpty())
        throwGenericSQLException(ResourceId::STR_NO_HOSTNAME, self());
    if (aBaseDn.isEmpty())
        throwGenericSQLException(ResourceId::STR_NO_BASEDN, self());
    aSettings.aHost = utf8(aHost);
    aSettings.nPort = nPort;
    aSettings.aBaseDn = utf8(aBaseDn);
    aSettings.aBindDn = utf8(aBindDn);
    aSettings.aPassword = utf8(aPassword);
    std::string aError;
    m_pLdap = mozprofile::LdapDirectory::open(aSettings, aError);
    if (!m_pLdap)
        dbtools::throwGenericSQLException(rtl::OUString(u"The LDAP directory cannot be used: ") +
                                              rtl::OUString::fromUtf8(aError),
                                          self());
    m_aDirectories = {mozprofile::Directory{LDAP_TABLE_NAME, std::string(), std::string()}};
    m_aAliases = ColumnAliasMap(readColumnAliases(getDriver()->getFactory()));
    bool bReady = false;
    if (!mozprofile::AddressBookThread::init(bReady) || !bReady)
        dbtools::throwGenericSQLException(
            rtl::OUString(u"The address book thread could not be started."), self());
}

bool OMozabConnection::isProfileLocked() const
{
    return !m_bLdap && mozprofile::ProfileInventory::isProfileDirectoryLocked(m_aProfileFolder);
}

void OMozabConnection::createBook(const rtl::OUString& rName)
{
    if (m_bLdap)
        dbtools::throwGenericSQLException(
            rtl::OUString(u"An LDAP directory takes no new address book."), self());
    // Its program writes the profile's preferences over when it ends.
    if (isProfileLocked())
        dbtools::throwGenericSQLException(
            rtl::OUString(u"The profile is in use: its program must end before an address book "
                          u"is added."),
            self());
    {
        osl::MutexGuard aGuard(m_aBooksMutex);
        if (directory(rName))
            dbtools::throwGenericSQLException(
                rtl::OUString(u"There is an address book \"") + rName + u"\" already.", self());
        std::string aError;
        if (!mozprofile::createProfileBook(m_aProfileFolder, utf8(rName), aError))
            dbtools::throwGenericSQLException(rtl::OUString::fromUtf8(aError), self());
        m_aDirectories = mozprofile::profileDirectories(m_aProfileFolder, m_aBookNames);
    }
    // The catalog, once made, lists the new table too.
    if (orv::Reference<util::XRefreshable> xTables(createCatalog()->getTables(), orv::QUERY);
        xTables.is())
        xTables->refresh();
}

const mozprofile::Directory* OMozabConnection::directory(const rtl::OUString& rTable) const
{
    const std::string aName = utf8(rTable);
    for (const mozprofile::Directory& rDirectory : m_aDirectories)
        if (rDirectory.aName == aName)
            return &rDirectory;
    return nullptr;
}

std::shared_ptr<mozprofile::AddressBook> OMozabConnection::book(const rtl::OUString& rTable)
{
    if (m_bLdap)
        dbtools::throwGenericSQLException(
            rtl::OUString(u"An LDAP directory has no address book file."), self());
    const mozprofile::Directory* pDirectory = directory(rTable);
    if (!pDirectory)
        dbtools::throwGenericSQLException(rtl::OUString(u"There is no address book \"") + rTable +
                                              u"\" in this profile.",
                                          self());
    // A book and its mailing lists share one connection to the file.
    osl::MutexGuard aGuard(m_aBooksMutex);
    if (auto it = m_aBooks.find(pDirectory->aPath); it != m_aBooks.end())
        return it->second;
    std::string aError;
    std::shared_ptr<mozprofile::AddressBook> pBook =
        mozprofile::AddressBook::open(pDirectory->aPath, aError);
    if (!pBook)
        dbtools::throwGenericSQLException(rtl::OUString(u"The address book \"") + rTable +
                                              u"\" cannot be read: " +
                                              rtl::OUString::fromUtf8(aError),
                                          self());
    m_aBooks[pDirectory->aPath] = pBook;
    return pBook;
}

void OMozabConnection::disposing()
{
    {
        osl::MutexGuard aGuard(m_aBooksMutex);
        m_aBooks.clear();
    }
    m_pLdap.reset();
    OConnection::disposing();
}

orv::Reference<qdbcxapi::XTablesSupplier> OMozabConnection::createCatalog()
{
    return catalogOf<OMozabCatalog>(this);
}

orv::Reference<qdbc::XDatabaseMetaData> OMozabConnection::getMetaData()
{
    return metaDataOf<OMozabDatabaseMetaData>();
}

orv::Reference<qdbc::XStatement> OMozabConnection::createStatement()
{
    return newStatement<OMozabStatement>();
}

orv::Reference<qdbc::XPreparedStatement>
OMozabConnection::prepareStatement(const rtl::OUString& sql)
{
    return newPreparedStatement<OMozabPreparedStatement>(sql);
}

orv::Reference<qdbc::XPreparedStatement> OMozabConnection::prepareCall(const rtl::OUString&)
{
    dbtools::throwFeatureNotImplementedException("XConnection::prepareCall", self());
}

rtl::OUString OMozabConnection::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.qdbc.drivers.mozab.Connection");
}

bool OMozabConnection::supportsService(const rtl::OUString& rServiceName)
{
    return rServiceName == u"com.tav.quor.qdbc.Connection";
}

orv::Sequence<rtl::OUString> OMozabConnection::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.Connection")};
}

// ---- metadata

using R = ODatabaseMetaDataResultSet;

const char16_t* tableTypeOf(const mozprofile::Directory& rDirectory)
{
    return rDirectory.aListUid.empty() ? u"TABLE" : u"VIEW";
}

namespace
{
// Calls rVisit (directory, table name) for each table of the connection whose name matches.
template <class Visit>
void forEachTable(const file::OConnection* pConnection, const rtl::OUString& rPattern,
                  const Visit& rVisit)
{
    for (const auto& rDirectory : static_cast<const OMozabConnection*>(pConnection)->directories())
    {
        const rtl::OUString aName = rtl::OUString::fromUtf8(rDirectory.aName);
        if (match(rPattern, aName, u'\0'))
            rVisit(rDirectory, aName);
    }
}
} // namespace

OMozabDatabaseMetaData::~OMozabDatabaseMetaData() = default;

rtl::OUString OMozabDatabaseMetaData::getURL()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_pConnection->getURL();
}

orv::Reference<qdbc::XResultSet>
OMozabDatabaseMetaData::getTables(const orv::Any&, const rtl::OUString&,
                                  const rtl::OUString& tableNamePattern,
                                  const orv::Sequence<rtl::OUString>& types)
{
    osl::MutexGuard aGuard(m_aMutex);
    rtl::Reference<R> xResult(new R(MetaDataResultSetType::eTables));
    const auto taken = [&types](const char16_t* pType)
    {
        return types.getLength() == 0 ||
               std::any_of(types.begin(), types.end(),
                           [pType](const rtl::OUString& t) { return t == pType || t == u"%"; });
    };
    R::ORows aRows;
    forEachTable(m_pConnection, tableNamePattern,
                 [&](const mozprofile::Directory& rDirectory, const rtl::OUString& rName)
                 {
                     const char16_t* const pType = tableTypeOf(rDirectory);
                     if (!taken(pType))
                         return;
                     R::ORow aRow(6);
                     aRow[0] = aRow[1] = aRow[2] = R::makeValue(ORowSetValue());
                     aRow[3] = R::makeValue(rName);
                     aRow[4] = R::makeValue(rtl::OUString(pType));
                     aRow[5] = R::getEmptyValue();
                     aRows.push_back(std::move(aRow));
                 });
    xResult->setRows(std::move(aRows));
    return xResult.get();
}

orv::Reference<qdbc::XResultSet> OMozabDatabaseMetaData::getTableTypes()
{
    osl::MutexGuard aGuard(m_aMutex);
    R::ORows aRows;
    for (const char16_t* pType : {u"TABLE", u"VIEW"})
        aRows.push_back({R::ORow::value_type(), R::makeValue(ORowSetValue(rtl::OUString(pType)))});
    return new R(MetaDataResultSetType::eTableTypes, aRows);
}

orv::Reference<qdbc::XResultSet> OMozabDatabaseMetaData::impl_getTypeInfo_throw()
{
    auto n = [](sal_Int32 v) { return R::makeValue(ORowSetValue(v)); };
    R::ORows aRows{{R::getEmptyValue(), R::makeValue(ORowSetValue(rtl::OUString(u"VARCHAR"))),
                    n(qdbc::DataType::VARCHAR), n(65535), R::getQuoteValue(), R::getQuoteValue(),
                    R::getEmptyValue(), R::get1Value(), R::get1Value(), n(qdbc::ColumnSearch::CHAR),
                    R::get1Value(), R::get0Value(), R::get0Value(), R::getEmptyValue(),
                    R::get0Value(), R::get0Value(), R::getEmptyValue(), R::getEmptyValue(), n(10)}};
    return new R(MetaDataResultSetType::eTypeInfo, aRows);
}

orv::Reference<qdbc::XResultSet>
OMozabDatabaseMetaData::getColumns(const orv::Any&, const rtl::OUString&,
                                   const rtl::OUString& tableNamePattern,
                                   const rtl::OUString& columnNamePattern)
{
    osl::MutexGuard aGuard(m_aMutex);
    const auto* pConnection = static_cast<OMozabConnection*>(m_pConnection);
    // Every book has the same columns: the card fields under the names statements use.
    R::ORow aRow(19, R::getEmptyValue());
    aRow[1] = aRow[2] = R::makeValue(ORowSetValue(rtl::OUString()));
    aRow[5] = R::makeValue(ORowSetValue(sal_Int16(qdbc::DataType::VARCHAR)));
    aRow[6] = R::makeValue(ORowSetValue(rtl::OUString(u"VARCHAR")));
    aRow[7] = R::makeValue(ORowSetValue(CARD_FIELD_SIZE));
    aRow[9] = R::get0Value();
    aRow[10] = R::makeValue(ORowSetValue(sal_Int32(10)));
    aRow[11] = R::get1Value();
    aRow[16] = R::makeValue(ORowSetValue(sal_Int32(65535)));
    aRow[18] = R::makeValue(ORowSetValue(rtl::OUString(u"YES")));
    const auto aEntries = pConnection->columnAliases().entries();
    R::ORows aRows;
    forEachTable(m_pConnection, tableNamePattern,
                 [&](const mozprofile::Directory&, const rtl::OUString& rName)
                 {
                     aRow[3] = R::makeValue(ORowSetValue(rName));
                     for (const auto& [rAlias, nIndex] : aEntries)
                     {
                         if (!match(columnNamePattern, rAlias, u'\0'))
                             continue;
                         aRow[4] = R::makeValue(ORowSetValue(rAlias));
                         aRow[17] = R::makeValue(ORowSetValue(nIndex + 1));
                         aRows.push_back(aRow);
                     }
                 });
    return new R(MetaDataResultSetType::eColumns, std::move(aRows));
}

orv::Reference<qdbc::XResultSet>
OMozabDatabaseMetaData::getTablePrivileges(const orv::Any&, const rtl::OUString&,
                                           const rtl::OUString& tableNamePattern)
{
    osl::MutexGuard aGuard(m_aMutex);
    const auto* pConnection = static_cast<OMozabConnection*>(m_pConnection);
    R::ORow aRow(8, R::getEmptyValue());
    aRow[5] = R::makeValue(ORowSetValue(getUserName()));
    aRow[7] = R::makeValue(ORowSetValue(rtl::OUString(u"NO")));
    // Each privilege, and whether it changes the book.
    const std::pair<ORowSetValueDecoratorRef, bool> aPrivileges[] = {
        {R::getSelectValue(), false}, {R::getInsertValue(), true}, {R::getDeleteValue(), true},
        {R::getUpdateValue(), true},  {R::getCreateValue(), true}, {R::getReadValue(), false},
        {R::getAlterValue(), true},   {R::getDropValue(), true}};
    R::ORows aRows;
    forEachTable(m_pConnection, tableNamePattern,
                 [&](const mozprofile::Directory& rDirectory, const rtl::OUString& rName)
                 {
                     // The name goes where callers look for it, the table name's column.
                     aRow[3] = R::makeValue(ORowSetValue(rName));
                     const bool bWritable = !pConnection->isLdap() && rDirectory.aListUid.empty();
                     for (const auto& [rPrivilege, bChanges] : aPrivileges)
                     {
                         if (bChanges && !bWritable)
                             continue;
                         aRow[6] = rPrivilege;
                         aRows.push_back(aRow);
                     }
                 });
    return new R(MetaDataResultSetType::eTablePrivileges, std::move(aRows));
}

// ---- catalog

void OMozabCatalog::refreshTables()
{
    auto* pConnection = static_cast<OMozabConnection*>(m_pConnection);
    std::vector<rtl::OUString> aNames;
    if (m_xMetaData.is())
        fillNames(m_xMetaData->getTables(orv::Any(), rtl::OUString(u"%"), rtl::OUString(u"%"), {}),
                  aNames);
    if (m_pTables)
        m_pTables->reFill(aNames);
    else
        m_pTables =
            std::make_unique<OMozabTables>(pConnection, m_xMetaData, *this, m_aMutex, aNames);
}

qdbcx::ObjectType OMozabTables::createObject(const rtl::OUString& rName)
{
    rtl::Reference<OMozabTable> xTable(
        new OMozabTable(this, m_pConnection, rName, m_pConnection->directory(rName)));
    xTable->construct();
    return qdbcx::ObjectType(static_cast<beans::XPropertySet*>(xTable.get()));
}

} // namespace connectivity::mozab

// The library's two implementations: the driver and the Mozilla bootstrap service.
extern "C"
{
    SAL_DLLPUBLIC_EXPORT void component_getImplementationEnvironment(const char** ppEnvName, void**)
    {
        *ppEnvName = COMPONENT_ENVIRONMENT_MSCI;
    }
    SAL_DLLPUBLIC_EXPORT sal_Bool component_writeInfo(void*, void* pRegistryKey)
    {
        using namespace connectivity::mozab;
        return connectivity::file::writeDriverComponentInfo(
                   pRegistryKey, DRIVER_IMPLEMENTATION_NAME,
                   MozabDriver::getSupportedServiceNames_Static()) &&
               connectivity::file::writeDriverComponentInfo(
                   pRegistryKey, BOOTSTRAP_IMPLEMENTATION_NAME,
                   MozillaBootstrapService::getSupportedServiceNames_Static());
    }
    SAL_DLLPUBLIC_EXPORT void* component_getFactory(const char* pImplementationName,
                                                    void* pServiceManager, void*)
    {
        using namespace connectivity::mozab;
        if (void* pFactory = connectivity::file::getDriverComponentFactory(
                pImplementationName, pServiceManager, DRIVER_IMPLEMENTATION_NAME,
                connectivity::file::createDriverInstance<MozabDriver>,
                MozabDriver::getSupportedServiceNames_Static()))
            return pFactory;
        return connectivity::file::getDriverComponentFactory(
            pImplementationName, pServiceManager, BOOTSTRAP_IMPLEMENTATION_NAME,
            &MozillaBootstrapService::create,
            MozillaBootstrapService::getSupportedServiceNames_Static());
    }
}
