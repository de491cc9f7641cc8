// The catalog of an engine reached through a connection: its tables, views and users read from the
// metadata.
#include <enginecatalog/enginecatalog.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/ddlstatements.hxx>
#include <dbcommon/propertymap.hxx>

#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbcx/XGroupsSupplier.hxx>

namespace connectivity
{
// The property ids and the naming helpers of the catalog framework.
using namespace ::dbtools;

namespace
{
using dbtools::EComposeRule;

void disposeCatalogComponent(const orv::Reference<orv::XInterface>& x)
{
    orv::Reference<lang::XComponent> xComponent(x, orv::QUERY);
    if (xComponent.is())
        xComponent->dispose();
}

const orv::Sequence<rtl::OUString>& anyTableTypes()
{
    static const orv::Sequence<rtl::OUString> s_aTypes{
        rtl::OUString(u"VIEW"), rtl::OUString(u"TABLE"), rtl::OUString(u"%")};
    return s_aTypes;
}
} // namespace

rtl::OUString catalogPropertyName(sal_Int32 nId)
{
    return dbtools::OPropertyMap::getNameByIndex(nId);
}

// ---- OEngineCatalog

OEngineCatalog::OEngineCatalog(const orv::Reference<qdbc::XConnection>& xConnection)
    : qdbcx::OCatalog(xConnection), m_xConnection(xConnection)
{
}

orv::Any OEngineCatalog::queryInterface(const orv::Type& rType)
{
    if (rType == orv::typeOf<qdbcxapi::XGroupsSupplier>())
        return orv::Any();
    return qdbcx::OCatalog::queryInterface(rType);
}

orv::Sequence<orv::Type> OEngineCatalog::getTypes()
{
    std::vector<orv::Type> aTypes;
    for (const orv::Type& rType : qdbcx::OCatalog::getTypes())
        if (rType != orv::typeOf<qdbcxapi::XGroupsSupplier>())
            aTypes.push_back(rType);
    return orv::Sequence<orv::Type>(aTypes.data(), sal_Int32(aTypes.size()));
}

OEngineTables* OEngineCatalog::getPrivateTables() const
{
    return static_cast<OEngineTables*>(m_pTables.get());
}

OEngineViews* OEngineCatalog::getPrivateViews() const
{
    return static_cast<OEngineViews*>(m_pViews.get());
}

rtl::OUString OEngineCatalog::buildName(const orv::Reference<qdbc::XRow>& xRow)
{
    // Composed as statements on the data use names, so that the elements are found again.
    return composeTableName(m_xMetaData, xRow->getString(1), xRow->getString(2), xRow->getString(3),
                            false, EComposeRule::eInDataManipulation);
}

orv::Sequence<rtl::OUString> OEngineCatalog::listedTableTypes() const
{
    return anyTableTypes();
}

void OEngineCatalog::fillTableNames(const orv::Sequence<rtl::OUString>& rTypes,
                                    std::vector<rtl::OUString>& rNames)
{
    orv::Reference<qdbc::XResultSet> xResult =
        m_xMetaData->getTables(orv::Any(), rtl::OUString(u"%"), rtl::OUString(u"%"), rTypes);
    fillNames(xResult, rNames);
}

void OEngineCatalog::refreshTables()
{
    std::vector<rtl::OUString> aNames;
    fillTableNames(listedTableTypes(), aNames);
    if (m_pTables)
        m_pTables->reFill(aNames);
    else
        m_pTables = newTables(aNames);
}

void OEngineCatalog::refreshViews()
{
    std::vector<rtl::OUString> aNames;
    if (hasViews())
        fillTableNames({rtl::OUString(u"VIEW")}, aNames);
    if (m_pViews)
        m_pViews->reFill(aNames);
    else
        m_pViews = newViews(aNames);
}

void OEngineCatalog::refreshUsers()
{
    std::vector<rtl::OUString> aNames;
    orv::Reference<qdbc::XStatement> xStatement = m_xConnection->createStatement();
    if (xStatement.is())
    {
        orv::Reference<qdbc::XResultSet> xResult = xStatement->executeQuery(userListQuery());
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
        while (xRow.is() && xResult->next())
            aNames.push_back(xRow->getString(1));
        disposeCatalogComponent(xResult);
        disposeCatalogComponent(xStatement);
    }
    if (m_pUsers)
        m_pUsers->reFill(aNames);
    else
        m_pUsers = newUsers(aNames);
}

// ---- OEngineTables

OEngineTables::OEngineTables(const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData,
                             OEngineCatalog& rCatalog, osl::Mutex& rMutex,
                             const std::vector<rtl::OUString>& rNames)
    : qdbcx::OCollection(rCatalog, true, rMutex, rNames, false, true), m_rCatalog(rCatalog),
      m_xMetaData(xMetaData)
{
}

void OEngineTables::disposing()
{
    m_xMetaData.clear();
    qdbcx::OCollection::disposing();
}

void OEngineTables::impl_refresh()
{
    m_rCatalog.refreshTables();
}

qdbcx::ObjectType OEngineTables::createObject(const rtl::OUString& rName)
{
    rtl::OUString aCatalog, aSchema, aTable;
    qualifiedNameComponents(m_xMetaData, rName, aCatalog, aSchema, aTable,
                            EComposeRule::eInDataManipulation);
    const orv::Any aCatalogValue = aCatalog.isEmpty() ? orv::Any() : orv::Any(aCatalog);
    orv::Reference<qdbc::XResultSet> xResult =
        m_xMetaData->getTables(aCatalogValue, aSchema, aTable, anyTableTypes());
    qdbcx::ObjectType xTable;
    if (!xResult.is())
        return xTable;
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
    if (xRow.is() && xResult->next())
    {
        const rtl::OUString aType = xRow->getString(4);
        const rtl::OUString aDescription = xRow->getString(5);
        xTable = newTable(aCatalogValue, aCatalog, aSchema, aTable, aType, aDescription);
    }
    disposeCatalogComponent(xResult);
    return xTable;
}

qdbcx::ObjectType
OEngineTables::appendObject(const rtl::OUString& rName,
                            const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    dbtools::executeStatement(m_rCatalog.getConnection(),
                              dbtools::createSqlCreateTableStatement(
                                  xDescriptor, m_rCatalog.getConnection(), typeCreatePattern()));
    return createObject(rName);
}

void OEngineTables::dropObject(sal_Int32 nIndex, const rtl::OUString& rName)
{
    qdbcx::ObjectType xObject = getObject(nIndex);
    if (qdbcx::ODescriptor::isNew(xObject))
        return;
    rtl::OUString aCatalog, aSchema, aTable;
    qualifiedNameComponents(m_xMetaData, rName, aCatalog, aSchema, aTable,
                            EComposeRule::eInDataManipulation);
    bool bIsView = false;
    if (xObject.is())
        bIsView = catalogValue<rtl::OUString>(xObject, PROPERTY_ID_TYPE) == u"VIEW";
    dbtools::executeStatement(m_rCatalog.getConnection(),
                              rtl::OUString(u"DROP ") + (bIsView ? u"VIEW " : u"TABLE ") +
                                  composeTableName(m_xMetaData, aCatalog, aSchema, aTable, true,
                                                   EComposeRule::eInDataManipulation));
    if (bIsView)
        if (OEngineViews* pViews = m_rCatalog.getPrivateViews(); pViews && pViews->hasByName(rName))
            pViews->dropWithoutStatement(rName);
}

rtl::OUString OEngineTables::getNameForObject(const qdbcx::ObjectType& xObject)
{
    return dbtools::composeTableName(m_xMetaData, xObject, EComposeRule::eInDataManipulation, false,
                                     false, false);
}

void OEngineTables::insertNewElement(const rtl::OUString& rName)
{
    insertElement(rName, nullptr);
    notifyInserted(rName, nullptr);
}

// ---- OEngineViews

OEngineViews::OEngineViews(const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData,
                           OEngineCatalog& rCatalog, osl::Mutex& rMutex,
                           const std::vector<rtl::OUString>& rNames)
    : qdbcx::OCollection(rCatalog, true, rMutex, rNames, false, true), m_rCatalog(rCatalog),
      m_xMetaData(xMetaData)
{
}

rtl::OUString OEngineViews::getNameForObject(const qdbcx::ObjectType& xObject)
{
    // Named as the refresh names them, so that the table collection's drop finds it here.
    return dbtools::composeTableName(m_xMetaData, xObject, EComposeRule::eInDataManipulation, false,
                                     false, false);
}

void OEngineViews::disposing()
{
    m_xMetaData.clear();
    qdbcx::OCollection::disposing();
}

void OEngineViews::impl_refresh()
{
    m_rCatalog.refreshViews();
}

orv::Reference<beans::XPropertySet> OEngineViews::createDescriptor()
{
    return new qdbcx::OView(true);
}

qdbcx::ObjectType OEngineViews::appendObject(const rtl::OUString& rName,
                                             const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    sendCreateView(xDescriptor);
    return createObject(rName);
}

void OEngineViews::sendCreateView(const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    dbtools::executeStatement(
        m_rCatalog.getConnection(),
        u"CREATE VIEW " +
            dbtools::composeTableName(m_xMetaData, xDescriptor, EComposeRule::eInTableDefinitions,
                                      false, false, true) +
            u" AS " + catalogValue<rtl::OUString>(xDescriptor, PROPERTY_ID_COMMAND));
    if (OEngineTables* pTables = m_rCatalog.getPrivateTables())
        pTables->insertNewElement(dbtools::composeTableName(
            m_xMetaData, xDescriptor, EComposeRule::eInDataManipulation, false, false, false));
}

void OEngineViews::dropObject(sal_Int32 nIndex, const rtl::OUString&)
{
    if (m_bDropInProgress)
        return;
    qdbcx::ObjectType xObject = getObject(nIndex);
    if (qdbcx::ODescriptor::isNew(xObject))
        return;
    dbtools::executeStatement(m_rCatalog.getConnection(),
                              u"DROP VIEW" +
                                  dbtools::composeTableName(m_xMetaData, xObject,
                                                            EComposeRule::eInTableDefinitions,
                                                            false, false, true));
}

void OEngineViews::dropWithoutStatement(const rtl::OUString& rName)
{
    m_bDropInProgress = true;
    try
    {
        dropByName(rName);
    }
    catch (...)
    {
        m_bDropInProgress = false;
        throw;
    }
    m_bDropInProgress = false;
}

// ---- OEngineTable

OEngineTable::OEngineTable(qdbcx::OCollection* pTables,
                           const orv::Reference<qdbc::XConnection>& xConnection)
    : OTableHelper(pTables, xConnection, true), m_nPrivileges(ALL_TABLE_PRIVILEGES)
{
}

OEngineTable::OEngineTable(qdbcx::OCollection* pTables,
                           const orv::Reference<qdbc::XConnection>& xConnection,
                           const rtl::OUString& rName, const rtl::OUString& rType,
                           const rtl::OUString& rDescription, const rtl::OUString& rSchema,
                           const rtl::OUString& rCatalog, sal_Int32 nPrivileges)
    : OTableHelper(pTables, xConnection, true, rName, rType, rDescription, rSchema, rCatalog),
      m_nPrivileges(nPrivileges)
{
    registerProperty(catalogPropertyName(PROPERTY_ID_PRIVILEGES), PROPERTY_ID_PRIVILEGES,
                     beans::PropertyAttribute::READONLY, &m_nPrivileges, orv::typeOf<sal_Int32>());
}

rtl::OUString OEngineTable::alterTablePrefix() const
{
    return u"ALTER TABLE " + composeTableName(getMetaData(), m_CatalogName, m_SchemaName, m_Name,
                                              true, EComposeRule::eInTableDefinitions);
}

void OEngineTable::runStatement(rtl::OUString aSQL) const
{
    if (aSQL.endsWith(u","))
        aSQL = aSQL.copy(0, aSQL.getLength() - 1) + u")";
    dbtools::executeStatement(getConnection(), aSQL);
}

} // namespace connectivity
