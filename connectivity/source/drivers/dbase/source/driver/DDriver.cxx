// The dBASE driver, its connection and its catalog of the folder's table files.
#include "DDriver.hxx"

#include "DDatabaseMetaData.hxx"
#include "DStatement.hxx"
#include "DTable.hxx"

#include <cppo/exception.hxx>
#include <dbase/rawfile.hxx>

#include <file/FDriverEntry.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/qdbcx/descriptor.hxx>
#include <dbcommon/sharedresources.hxx>

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/DriverPropertyInfo.hxx>
#include <com/tav/quor/registry/XRegistryKey.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <cppo/factory.hxx>
#include <cppo/tunnel.hxx>

namespace connectivity::dbase
{

// The single list behind both getSupportedServiceNames() and supportsService(), so a service added
// here is reported by both. It is static so that it can be read without a driver instance.
orv::Sequence<rtl::OUString> ODriver::getSupportedServiceNames_Static()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.Driver"),
            rtl::OUString(u"com.tav.quor.qdbcx.Driver")};
}

rtl::OUString ODriver::getImplementationName()
{
    return DRIVER_IMPLEMENTATION_NAME;
}

orv::Sequence<rtl::OUString> ODriver::getSupportedServiceNames()
{
    return getSupportedServiceNames_Static();
}

bool ODriver::supportsService(const rtl::OUString& rServiceName)
{
    for (const rtl::OUString& s : getSupportedServiceNames_Static())
        if (s == rServiceName)
            return true;
    return false;
}

// Only the prefix is tested. Whether the folder named after it exists plays no part here.
bool ODriver::acceptsURL(const rtl::OUString& url)
{
    return url.startsWith(URL_PREFIX);
}

// The lambda is what makes this a dBASE connection: the base class gets it as the way to create
// the object and does the rest of the connecting.
orv::Reference<qdbc::XConnection> ODriver::connect(const rtl::OUString& url,
                                                   const orv::Sequence<beans::PropertyValue>& info)
{
    return connectSerialised(url, info, [this] { return new ODbaseConnection(this); });
}

orv::Sequence<qdbc::DriverPropertyInfo>
ODriver::getPropertyInfo(const rtl::OUString& url, const orv::Sequence<beans::PropertyValue>&)
{
    // The helper throws, so the list below is returned only for a URL of this driver.
    if (!acceptsURL(url))
    {
        SharedResources aResources;
        dbtools::throwGenericSQLException(
            aResources.getResourceString(ResourceId::STR_URL_NOT_ACCEPTED),
            static_cast<qdbc::XDriver*>(this));
    }
    // The base's "Extension" is read by the connection but not offered for dBASE.
    const orv::Sequence<rtl::OUString> aBoolean{rtl::OUString(u"0"), rtl::OUString(u"1")};
    // None of the three is required. The two switches offer 0 and 1 and are shown as 0, while
    // CharSet comes without a list of choices.
    return {qdbc::DriverPropertyInfo(u"CharSet", u"CharSet of the database.", false, u"", {}),
            qdbc::DriverPropertyInfo(u"ShowDeleted", u"Display inactive records.", false, u"0",
                                     aBoolean),
            qdbc::DriverPropertyInfo(u"EnableSQL92Check", u"Use SQL92 naming constraints.", false,
                                     u"0", aBoolean)};
}

ODbaseConnection::ODbaseConnection(ODriver* pDriver) : OConnection(pDriver)
{
    // Assigned in the body, after the base constructor has run, so it replaces any extension the
    // base started with.
    m_aFilenameExtension = u"dbf";
}

orv::Reference<qdbcxapi::XTablesSupplier> ODbaseConnection::createCatalog()
{
    return catalogOf<ODbaseCatalog>(this);
}

orv::Reference<qdbc::XDatabaseMetaData> ODbaseConnection::getMetaData()
{
    return metaDataOf<ODbaseDatabaseMetaData>();
}

orv::Reference<qdbc::XStatement> ODbaseConnection::createStatement()
{
    return newStatement<ODbaseStatement>();
}

orv::Reference<qdbc::XPreparedStatement>
ODbaseConnection::prepareStatement(const rtl::OUString& sql)
{
    return newPreparedStatement<ODbasePreparedStatement>(sql);
}

rtl::OUString ODbaseConnection::getImplementationName()
{
    return CONNECTION_IMPLEMENTATION_NAME;
}

bool ODbaseConnection::supportsService(const rtl::OUString& rServiceName)
{
    return rServiceName == u"com.tav.quor.qdbc.Connection";
}

orv::Sequence<rtl::OUString> ODbaseConnection::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.Connection")};
}

ODbaseCatalog::ODbaseCatalog(ODbaseConnection* pConnection) : OFileCatalog(pConnection) {}

// Runs for the first filling and for each later refresh. Without metadata the list of names stays
// empty, and the collection is then made or refilled with no tables.
void ODbaseCatalog::refreshTables()
{
    // The metadata lists the folder's table files (column 3 is the table name).
    std::vector<rtl::OUString> aNames;
    // The % patterns match every name, and the empty type list sets no restriction.
    if (m_xMetaData.is())
        fillNames(m_xMetaData->getTables(orv::Any(), rtl::OUString(u"%"), rtl::OUString(u"%"), {}),
                  aNames);
    // An existing collection is refilled, not replaced, so references to it stay valid. The
    // downcast below holds because the constructor accepts only an ODbaseConnection.
    if (m_pTables)
        m_pTables->reFill(aNames);
    else
        m_pTables = std::make_unique<ODbaseTables>(static_cast<ODbaseConnection*>(m_pConnection),
                                                   m_xMetaData, *this, m_aMutex, aNames);
}

// The connection is kept as a plain pointer, which does not keep it alive.
ODbaseTables::ODbaseTables(ODbaseConnection* pConnection,
                           const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData,
                           cppo::OWeakObject& rParent, osl::Mutex& rMutex,
                           const std::vector<rtl::OUString>& rNames)
    : OTables(xMetaData, rParent, rMutex, rNames), m_pConnection(pConnection)
{
}

// The interfaces for creating and dropping are asked of OCollection directly, past the answer of
// OTables; all other types go to OTables as usual.
orv::Any ODbaseTables::queryInterface(const orv::Type& rType)
{
    if (rType == orv::typeOf<qdbcxapi::XDrop>() || rType == orv::typeOf<qdbcxapi::XAppend>() ||
        rType == orv::typeOf<qdbcxapi::XDataDescriptorFactory>())
        return qdbcx::OCollection::queryInterface(rType);
    return OTables::queryInterface(rType);
}

// The new table has no name yet; appendObject() sets it when the descriptor is appended. The cast
// selects one interface of the object for the reference.
orv::Reference<beans::XPropertySet> ODbaseTables::createDescriptor()
{
    return static_cast<beans::XPropertySet*>(new ODbaseTable(this, m_pConnection));
}

// Takes three steps: find or build a table object of this connection, let it write its files, then
// open the result under the name. A descriptor from createDescriptor() of the same connection is
// used directly, and any other is copied into a new table first.
qdbcx::ObjectType ODbaseTables::appendObject(const rtl::OUString& rName,
                                             const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    rtl::Reference<ODbaseTable> xTable = cppo::getFromTunnel<ODbaseTable>(xDescriptor);
    try
    {
        if (!xTable.is() || xTable->getConnection() != m_pConnection)
        {
            // Another driver's or connection's descriptor: the same table, defined by its name
            // and columns, in this folder.
            xTable = new ODbaseTable(this, m_pConnection);
            xTable->setName(rName);
            qdbcx::ODescriptor::copySubCollections(xDescriptor, xTable.get());
        }
        else if (xTable->getName() != rName)
        {
            // The name given to the append wins over the one in the descriptor, and must be set
            // before the files are written.
            xTable->setName(rName);
        }
        // A plain false becomes an exception here, so createObject() below is not reached when
        // nothing was created.
        if (!xTable->CreateTableFiles())
            throw qdbc::SQLException();
    }
    catch (const qdbc::SQLException&)
    {
        // This handler must stand before the general one, which would otherwise wrap the SQL error
        // in a new one and lose its state and code.
        throw;
    }
    catch (const orv::Exception& e)
    {
        throw qdbc::SQLException(
            e.Message, orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(&m_rParent)),
            rtl::OUString(), 0, {});
    }
    // Opens the table from its file instead of returning the descriptor, so the element shows what
    // was stored.
    return createObject(rName);
}

void ODbaseTables::dropObject(sal_Int32 nPos, const rtl::OUString& rName)
{
    // Holds the table for the whole method; pTable below is a bare pointer into it.
    qdbcx::ObjectType xObject;
    try
    {
        xObject = getObject(nPos);
    }
    catch (const qdbc::SQLException&)
    {
        // A table that cannot be opened has no object: reported below as not found.
        cppo::logDroppedException();
    }
    // Null both when getObject() failed and when the object is not a dBASE table, so both cases
    // give the same error.
    ODbaseTable* pTable = cppo::getFromTunnel<ODbaseTable>(xObject);
    if (!pTable)
    {
        SharedResources aResources;
        dbtools::throwGenericSQLException(
            aResources.getResourceStringWithSubstitution(ResourceId::STR_TABLE_NOT_FOUND,
                                                         "$tablename$", rName),
            nullptr);
    }
    // A table whose files stay must stay in the collection too.
    if (!pTable->DropTableFiles())
        dbtools::throwGenericSQLException(
            rtl::OUString(u"The files of table \"") + rName + u"\" could not be deleted.",
            orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(pTable)));
}

qdbcx::ObjectType ODbaseTables::createObject(const rtl::OUString& rName)
{
    // A name that could reach outside the folder names no table.
    if (!isPlainFileName(std::string(rName.toUtf8().getStr())))
        return {};
    // The counted reference comes before construct(), so the table is released again if reading
    // its file throws.
    rtl::Reference<ODbaseTable> xTable(new ODbaseTable(this, m_pConnection, rName));
    xTable->construct();
    return qdbcx::ObjectType(static_cast<beans::XPropertySet*>(xTable.get()));
}

} // namespace connectivity::dbase

// Stands outside the namespace, which is why both names are written in full.
FILE_DRIVER_COMPONENT_ENTRY_POINTS(connectivity::dbase::ODriver,
                                   connectivity::dbase::DRIVER_IMPLEMENTATION_NAME)
