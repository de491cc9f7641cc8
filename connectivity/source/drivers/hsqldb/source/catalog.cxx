#include <hsqldb/catalog.hxx>
#include <hsqldb/connection.hxx>
#include <hsqldb/users.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/ddlstatements.hxx>
#include <dbcommon/propertymap.hxx>
#include <dbcommon/tableprivileges.hxx>

#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/WrappedTargetException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbcx/Privilege.hxx>
#include <com/tav/quor/qdbcx/XGroupsSupplier.hxx>
#include <com/tav/quor/qdbcx/XRename.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustrbuf.hxx>

namespace connectivity::hsqldb
{
// The property ids and the naming helpers of the catalog framework.
using namespace ::dbtools;

namespace
{
using dbtools::EComposeRule;

// Privileges a read-only database cannot grant.
constexpr sal_Int32 WRITE_PRIVILEGES = qdbcxapi::Privilege::INSERT | qdbcxapi::Privilege::UPDATE |
                                       qdbcxapi::Privilege::DELETE | qdbcxapi::Privilege::CREATE |
                                       qdbcxapi::Privilege::ALTER | qdbcxapi::Privilege::DROP;
constexpr sal_Int32 ALL_PRIVILEGES = 511;

void disposeComponent(const orv::Reference<orv::XInterface>& x)
{
    orv::Reference<lang::XComponent> xComponent(x, orv::QUERY);
    if (xComponent.is())
        xComponent->dispose();
}

// A text as one SQL string literal, its single quotes doubled.
rtl::OUString literal(const rtl::OUString& rText)
{
    return u"'" + rText.replaceAll(u"'", u"''") + u"'";
}

rtl::OUString propertyName(sal_Int32 nId)
{
    return dbtools::OPropertyMap::getNameByIndex(nId);
}

template <class T> T valueOf(const orv::Reference<beans::XPropertySet>& x, sal_Int32 nId)
{
    T aValue{};
    x->getPropertyValue(propertyName(nId)) >>= aValue;
    return aValue;
}
} // namespace

// ---- OHCatalog

OHCatalog::OHCatalog(const orv::Reference<qdbc::XConnection>& xConnection)
    : qdbcx::OCatalog(xConnection), m_xConnection(xConnection)
{
}

orv::Any OHCatalog::queryInterface(const orv::Type& rType)
{
    if (rType == orv::typeOf<qdbcxapi::XGroupsSupplier>())
        return orv::Any();
    return qdbcx::OCatalog::queryInterface(rType);
}

orv::Sequence<orv::Type> OHCatalog::getTypes()
{
    std::vector<orv::Type> aTypes;
    for (const orv::Type& rType : qdbcx::OCatalog::getTypes())
        if (rType != orv::typeOf<qdbcxapi::XGroupsSupplier>())
            aTypes.push_back(rType);
    return orv::Sequence<orv::Type>(aTypes.data(), sal_Int32(aTypes.size()));
}

rtl::OUString OHCatalog::buildName(const orv::Reference<qdbc::XRow>& xRow)
{
    // Composed as statements on the data use names, so that the elements are found again.
    return composeTableName(m_xMetaData, xRow->getString(1), xRow->getString(2), xRow->getString(3),
                            false, EComposeRule::eInDataManipulation);
}

void OHCatalog::fillTableNames(const orv::Sequence<rtl::OUString>& rTypes,
                               std::vector<rtl::OUString>& rNames)
{
    orv::Reference<qdbc::XResultSet> xResult =
        m_xMetaData->getTables(orv::Any(), rtl::OUString(u"%"), rtl::OUString(u"%"), rTypes);
    fillNames(xResult, rNames);
}

void OHCatalog::refreshTables()
{
    static const orv::Sequence<rtl::OUString> s_aTypes{rtl::OUString(u"VIEW"),
                                                       rtl::OUString(u"TABLE")};
    std::vector<rtl::OUString> aNames;
    fillTableNames(s_aTypes, aNames);
    if (m_pTables)
        m_pTables->reFill(aNames);
    else
        m_pTables = std::make_unique<OTables>(m_xMetaData, *this, m_aMutex, aNames);
}

void OHCatalog::refreshViews()
{
    bool bHasViews = false;
    try
    {
        orv::Reference<qdbc::XResultSet> xTypes = m_xMetaData->getTableTypes();
        orv::Reference<qdbc::XRow> xRow(xTypes, orv::QUERY);
        while (!bHasViews && xRow.is() && xTypes->next())
            bHasViews = xRow->getString(1).equalsIgnoreAsciiCase(u"VIEW");
    }
    catch (const qdbc::SQLException&)
    {
        // An engine that cannot list its table types is taken to have no views.
    }
    std::vector<rtl::OUString> aNames;
    if (bHasViews)
        fillTableNames({rtl::OUString(u"VIEW")}, aNames);
    if (m_pViews)
        m_pViews->reFill(aNames);
    else
        m_pViews = std::make_unique<HViews>(m_xConnection, *this, m_aMutex, aNames);
}

void OHCatalog::refreshUsers()
{
    std::vector<rtl::OUString> aNames;
    orv::Reference<qdbc::XStatement> xStatement = m_xConnection->createStatement();
    if (xStatement.is())
    {
        orv::Reference<qdbc::XResultSet> xResult =
            xStatement->executeQuery(u"select User from hsqldb.user group by User");
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
        while (xRow.is() && xResult->next())
            aNames.push_back(xRow->getString(1));
        disposeComponent(xResult);
        disposeComponent(xStatement);
    }
    if (m_pUsers)
        m_pUsers->reFill(aNames);
    else
        m_pUsers = std::make_unique<OUsers>(*this, m_aMutex, aNames, m_xConnection, this);
}

// ---- OTables

OTables::OTables(const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData, OHCatalog& rCatalog,
                 osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames)
    : qdbcx::OCollection(rCatalog, true, rMutex, rNames, false, true), m_rCatalog(rCatalog),
      m_xMetaData(xMetaData)
{
}

void OTables::disposing()
{
    m_xMetaData.clear();
    qdbcx::OCollection::disposing();
}

void OTables::impl_refresh()
{
    m_rCatalog.refreshTables();
}

qdbcx::ObjectType OTables::createObject(const rtl::OUString& rName)
{
    rtl::OUString aCatalog, aSchema, aTable;
    qualifiedNameComponents(m_xMetaData, rName, aCatalog, aSchema, aTable,
                            EComposeRule::eInDataManipulation);
    const orv::Sequence<rtl::OUString> aTypes{rtl::OUString(u"VIEW"), rtl::OUString(u"TABLE"),
                                              rtl::OUString(u"%")};
    const orv::Any aCatalogValue = aCatalog.isEmpty() ? orv::Any() : orv::Any(aCatalog);
    orv::Reference<qdbc::XResultSet> xResult =
        m_xMetaData->getTables(aCatalogValue, aSchema, aTable, aTypes);
    qdbcx::ObjectType xTable;
    if (!xResult.is())
        return xTable;
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
    if (xRow.is() && xResult->next())
    {
        sal_Int32 nPrivileges =
            dbtools::getTablePrivileges(m_xMetaData, aCatalogValue, aSchema, aTable);
        if (m_xMetaData->isReadOnly())
            nPrivileges &= ~WRITE_PRIVILEGES;
        const rtl::OUString aType = xRow->getString(4);
        const rtl::OUString aDescription = xRow->getString(5);
        xTable = new OHSQLTable(this, m_rCatalog.getConnection(), aTable, aType, aDescription,
                                aSchema, aCatalog, nPrivileges);
    }
    disposeComponent(xResult);
    return xTable;
}

orv::Reference<beans::XPropertySet> OTables::createDescriptor()
{
    return new OHSQLTable(this, m_rCatalog.getConnection());
}

qdbcx::ObjectType OTables::appendObject(const rtl::OUString& rName,
                                        const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    executeStatement(m_rCatalog.getConnection(),
                     dbtools::createSqlCreateTableStatement(xDescriptor, m_rCatalog.getConnection(),
                                                            rtl::OUString()));
    return createObject(rName);
}

void OTables::dropObject(sal_Int32 nIndex, const rtl::OUString& rName)
{
    qdbcx::ObjectType xObject = getObject(nIndex);
    if (qdbcx::ODescriptor::isNew(xObject))
        return;
    rtl::OUString aCatalog, aSchema, aTable;
    qualifiedNameComponents(m_xMetaData, rName, aCatalog, aSchema, aTable,
                            EComposeRule::eInDataManipulation);
    bool bIsView = false;
    if (xObject.is())
        bIsView = valueOf<rtl::OUString>(xObject, PROPERTY_ID_TYPE) == u"VIEW";
    executeStatement(m_rCatalog.getConnection(),
                     rtl::OUString(u"DROP ") + (bIsView ? u"VIEW " : u"TABLE ") +
                         composeTableName(m_xMetaData, aCatalog, aSchema, aTable, true,
                                          EComposeRule::eInDataManipulation));
    if (bIsView)
        if (auto* pViews = static_cast<HViews*>(m_rCatalog.getPrivateViews());
            pViews && pViews->hasByName(rName))
            pViews->dropWithoutStatement(rName);
}

rtl::OUString OTables::getNameForObject(const qdbcx::ObjectType& xObject)
{
    return dbtools::composeTableName(m_xMetaData, xObject, EComposeRule::eInDataManipulation, false,
                                     false, false);
}

void OTables::insertNewElement(const rtl::OUString& rName)
{
    insertElement(rName, nullptr);
    notifyInserted(rName, nullptr);
}

// ---- OHSQLTable

OHSQLTable::OHSQLTable(qdbcx::OCollection* pTables,
                       const orv::Reference<qdbc::XConnection>& xConnection)
    : OTableHelper(pTables, xConnection, true), m_nPrivileges(ALL_PRIVILEGES)
{
}

OHSQLTable::OHSQLTable(qdbcx::OCollection* pTables,
                       const orv::Reference<qdbc::XConnection>& xConnection,
                       const rtl::OUString& rName, const rtl::OUString& rType,
                       const rtl::OUString& rDescription, const rtl::OUString& rSchema,
                       const rtl::OUString& rCatalog, sal_Int32 nPrivileges)
    : OTableHelper(pTables, xConnection, true, rName, rType, rDescription, rSchema, rCatalog),
      m_nPrivileges(nPrivileges)
{
    registerProperty(propertyName(PROPERTY_ID_PRIVILEGES), PROPERTY_ID_PRIVILEGES,
                     beans::PropertyAttribute::READONLY, &m_nPrivileges, orv::typeOf<sal_Int32>());
}

orv::Any OHSQLTable::queryInterface(const orv::Type& rType)
{
    if (isView() && rType == orv::typeOf<qdbcxapi::XRename>())
        return orv::Any();
    return OTableHelper::queryInterface(rType);
}

orv::Sequence<orv::Type> OHSQLTable::getTypes()
{
    std::vector<orv::Type> aTypes;
    for (const orv::Type& rType : OTableHelper::getTypes())
        if (!isView() || rType != orv::typeOf<qdbcxapi::XRename>())
            aTypes.push_back(rType);
    return orv::Sequence<orv::Type>(aTypes.data(), sal_Int32(aTypes.size()));
}

std::unique_ptr<qdbcx::OCollection>
OHSQLTable::newColumnsCollection(const std::vector<rtl::OUString>& rNames)
{
    return std::make_unique<OHSQLColumns>(*this, m_aMutex, rNames);
}

void OHSQLTable::rename(const rtl::OUString& rNewName)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    if (isNew())
    {
        qualifiedNameComponents(getMetaData(), rNewName, m_CatalogName, m_SchemaName, m_Name,
                                EComposeRule::eInTableDefinitions);
        return;
    }
    rtl::OUString aCatalog, aSchema, aTable;
    qualifiedNameComponents(getMetaData(), rNewName, aCatalog, aSchema, aTable,
                            EComposeRule::eInDataManipulation);
    runStatement(rtl::OUString(u"ALTER ") + (isView() ? u" VIEW " : u" TABLE ") +
                 composeTableName(getMetaData(), m_CatalogName, m_SchemaName, m_Name, true,
                                  EComposeRule::eInDataManipulation) +
                 u" RENAME TO " +
                 composeTableName(getMetaData(), aCatalog, aSchema, aTable, true,
                                  EComposeRule::eInDataManipulation));
    qdbcx::OTable::rename(rNewName);
}

rtl::OUString OHSQLTable::alterTablePrefix() const
{
    return u"ALTER TABLE " + composeTableName(getMetaData(), m_CatalogName, m_SchemaName, m_Name,
                                              true, EComposeRule::eInTableDefinitions);
}

void OHSQLTable::runStatement(rtl::OUString aSQL) const
{
    if (aSQL.endsWith(u","))
        aSQL = aSQL.copy(0, aSQL.getLength() - 1) + u")";
    hsqldb::executeStatement(getConnection(), aSQL);
}

void OHSQLTable::changeColumnType(const orv::Reference<beans::XPropertySet>& xDescriptor,
                                  sal_Int32 nNewType) const
{
    rtl::Reference<OHSQLColumn> xCopy = new OHSQLColumn;
    orv::Reference<beans::XPropertySetInfo> xInfo = xCopy->getPropertySetInfo();
    for (const beans::Property& rProperty : xInfo->getProperties())
    {
        try
        {
            xCopy->setPropertyValue(rProperty.Name, xDescriptor->getPropertyValue(rProperty.Name));
        }
        catch (const beans::UnknownPropertyException&)
        {
            // The descriptor lacks it: the copy keeps its default.
        }
    }
    xCopy->setPropertyValue(propertyName(PROPERTY_ID_TYPE), orv::Any(nNewType));
    runStatement(alterTablePrefix() + u" ALTER COLUMN " +
                 dbtools::createStandardColumnPart(xCopy.get(), getConnection(), rtl::OUString()));
}

void OHSQLTable::alterColumnByName(const rtl::OUString& rColName,
                                   const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    if (m_pColumns && !m_pColumns->hasByName(rColName))
        throw container::NoSuchElementException(rColName, static_cast<qdbcxapi::XRename*>(this));
    if (isNew())
    {
        if (m_pColumns)
        {
            m_pColumns->dropByName(rColName);
            m_pColumns->appendByDescriptor(xDescriptor);
        }
        return;
    }
    orv::Reference<beans::XPropertySet> xOld(getColumns()->getByName(rColName), orv::QUERY_THROW);
    const rtl::OUString aNewName = valueOf<rtl::OUString>(xDescriptor, PROPERTY_ID_NAME);
    const rtl::OUString aQuote = getQuote();
    if (!aNewName.equalsIgnoreAsciiCase(rColName))
        runStatement(alterTablePrefix() + u" ALTER COLUMN " + quoteName(aQuote, rColName) +
                     u" RENAME TO " + quoteName(aQuote, aNewName));

    const sal_Int32 nNewType = valueOf<sal_Int32>(xDescriptor, PROPERTY_ID_TYPE);
    const bool bDefinitionChanged = valueOf<sal_Int32>(xOld, PROPERTY_ID_TYPE) != nNewType ||
                                    valueOf<rtl::OUString>(xOld, PROPERTY_ID_TYPENAME) !=
                                        valueOf<rtl::OUString>(xDescriptor, PROPERTY_ID_TYPENAME) ||
                                    valueOf<sal_Int32>(xOld, PROPERTY_ID_PRECISION) !=
                                        valueOf<sal_Int32>(xDescriptor, PROPERTY_ID_PRECISION) ||
                                    valueOf<sal_Int32>(xOld, PROPERTY_ID_SCALE) !=
                                        valueOf<sal_Int32>(xDescriptor, PROPERTY_ID_SCALE) ||
                                    valueOf<sal_Int32>(xOld, PROPERTY_ID_ISNULLABLE) !=
                                        valueOf<sal_Int32>(xDescriptor, PROPERTY_ID_ISNULLABLE) ||
                                    valueOf<bool>(xOld, PROPERTY_ID_ISAUTOINCREMENT) !=
                                        valueOf<bool>(xDescriptor, PROPERTY_ID_ISAUTOINCREMENT);
    if (bDefinitionChanged)
        changeColumnType(xDescriptor, nNewType);

    const rtl::OUString aOldDefault = valueOf<rtl::OUString>(xOld, PROPERTY_ID_DEFAULTVALUE);
    const rtl::OUString aNewDefault = valueOf<rtl::OUString>(xDescriptor, PROPERTY_ID_DEFAULTVALUE);
    if (aOldDefault != aNewDefault)
    {
        if (!aOldDefault.isEmpty())
            runStatement(alterTablePrefix() + u" ALTER COLUMN " + quoteName(aQuote, rColName) +
                         u" DROP DEFAULT");
        if (!aNewDefault.isEmpty())
            runStatement(alterTablePrefix() + u" ALTER COLUMN " + quoteName(aQuote, aNewName) +
                         u" SET DEFAULT " + literal(aNewDefault));
    }
    m_pColumns->refresh();
}

// ---- columns

OHSQLColumns::OHSQLColumns(OHSQLTable& rTable, osl::Mutex& rMutex,
                           const std::vector<rtl::OUString>& rNames)
    : OColumnsHelper(rTable, true, rMutex, rNames, true)
{
    setParent(&rTable);
}

orv::Reference<beans::XPropertySet> OHSQLColumns::createDescriptor()
{
    return new OHSQLColumn;
}

OHSQLColumn::OHSQLColumn() : qdbcx::OColumn(true), m_sAutoIncrement(u"IDENTITY")
{
    registerProperty(propertyName(PROPERTY_ID_AUTOINCREMENTCREATION),
                     PROPERTY_ID_AUTOINCREMENTCREATION, 0, &m_sAutoIncrement,
                     orv::typeOf<rtl::OUString>());
}

orv::Reference<beans::XPropertySet> OHSQLColumn::createDataDescriptor()
{
    rtl::Reference<OHSQLColumn> xCopy = new OHSQLColumn;
    for (const beans::Property& rProperty : xCopy->getPropertySetInfo()->getProperties())
        xCopy->setPropertyValue(rProperty.Name, getPropertyValue(rProperty.Name));
    return xCopy.get();
}

// ---- views

HViews::HViews(const orv::Reference<qdbc::XConnection>& xConnection, OHCatalog& rCatalog,
               osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames)
    : qdbcx::OCollection(rCatalog, true, rMutex, rNames, false, true), m_rCatalog(rCatalog),
      m_xConnection(xConnection), m_xMetaData(xConnection->getMetaData())
{
}

void HViews::impl_refresh()
{
    m_rCatalog.refreshViews();
}

qdbcx::ObjectType HViews::createObject(const rtl::OUString& rName)
{
    rtl::OUString aCatalog, aSchema, aTable;
    qualifiedNameComponents(m_xMetaData, rName, aCatalog, aSchema, aTable,
                            EComposeRule::eInDataManipulation);
    return new HView(m_xConnection, isCaseSensitive(), aSchema, aTable);
}

orv::Reference<beans::XPropertySet> HViews::createDescriptor()
{
    return new qdbcx::OView(true);
}

qdbcx::ObjectType HViews::appendObject(const rtl::OUString& rName,
                                       const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    sendCreateView(xDescriptor);
    return createObject(rName);
}

void HViews::sendCreateView(const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    executeStatement(m_xConnection, u"CREATE VIEW " +
                                        dbtools::composeTableName(m_xMetaData, xDescriptor,
                                                                  EComposeRule::eInTableDefinitions,
                                                                  false, false, true) +
                                        u" AS " +
                                        valueOf<rtl::OUString>(xDescriptor, PROPERTY_ID_COMMAND));
    if (auto* pTables = static_cast<OTables*>(m_rCatalog.getPrivateTables()))
        pTables->insertNewElement(dbtools::composeTableName(
            m_xMetaData, xDescriptor, EComposeRule::eInDataManipulation, false, false, false));
}

void HViews::dropObject(sal_Int32 nIndex, const rtl::OUString&)
{
    if (m_bInDrop)
        return;
    qdbcx::ObjectType xObject = getObject(nIndex);
    if (qdbcx::ODescriptor::isNew(xObject))
        return;
    executeStatement(m_xConnection,
                     u"DROP VIEW" + dbtools::composeTableName(m_xMetaData, xObject,
                                                              EComposeRule::eInTableDefinitions,
                                                              false, false, true));
}

void HViews::dropWithoutStatement(const rtl::OUString& rName)
{
    m_bInDrop = true;
    try
    {
        dropByName(rName);
    }
    catch (...)
    {
        m_bInDrop = false;
        throw;
    }
    m_bInDrop = false;
}

HView::HView(const orv::Reference<qdbc::XConnection>& xConnection, bool bCaseSensitive,
             const rtl::OUString& rSchema, const rtl::OUString& rName)
    : ImplInheritanceHelper(bCaseSensitive, rName, xConnection->getMetaData(), 0, rtl::OUString(),
                            rSchema, rtl::OUString()),
      m_xConnection(xConnection)
{
}

rtl::OUString HView::readViewCommand(bool bRethrow) const
{
    rtl::OUStringBuffer aQuery(u"SELECT VIEW_DEFINITION FROM INFORMATION_SCHEMA.SYSTEM_VIEWS ");
    appendTableNameFilter(aQuery, m_CatalogName, m_SchemaName, m_Name, false);
    orv::Reference<qdbc::XStatement> xStatement;
    try
    {
        xStatement = m_xConnection->createStatement();
        orv::Reference<qdbc::XResultSet> xResult(
            xStatement->executeQuery(aQuery.makeStringAndClear()), orv::QUERY_THROW);
        if (!xResult->next())
            throw lang::DisposedException();
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
        rtl::OUString aCommand = xRow->getString(1);
        disposeComponent(xStatement);
        return aCommand;
    }
    catch (const orv::RuntimeException&)
    {
        disposeComponent(xStatement);
        throw;
    }
    catch (const qdbc::SQLException& e)
    {
        disposeComponent(xStatement);
        if (bRethrow)
            throw;
        throw lang::WrappedTargetException(
            e.Message,
            orv::Reference<orv::XInterface>(
                static_cast<qdbcxapi::XAlterView*>(const_cast<HView*>(this))),
            orv::Any(e));
    }
    catch (const orv::Exception&)
    {
        // Anything else reads as a view without a command.
        disposeComponent(xStatement);
    }
    return rtl::OUString();
}

void HView::getFastPropertyValue(orv::Any& rValue, sal_Int32 nHandle) const
{
    if (nHandle == PROPERTY_ID_COMMAND)
    {
        rValue <<= readViewCommand(false);
        return;
    }
    qdbcx::OView::getFastPropertyValue(rValue, nHandle);
}

void HView::alterCommand(const rtl::OUString& rNewCommand)
{
    const rtl::OUString aName = composeTableName(m_xMetaData, m_CatalogName, m_SchemaName, m_Name,
                                                 true, EComposeRule::eInDataManipulation);
    const rtl::OUString aRestore = u"CREATE VIEW " + aName + u" AS " + readViewCommand(true);
    bool bDropped = false;
    try
    {
        hsqldb::executeStatement(m_xConnection, u"DROP VIEW " + aName);
        bDropped = true;
        hsqldb::executeStatement(m_xConnection, u"CREATE VIEW " + aName + u" AS " + rNewCommand);
    }
    catch (const orv::Exception&)
    {
        // The old definition comes back; the failure of the new one is the caller's answer.
        if (bDropped)
            hsqldb::executeStatement(m_xConnection, aRestore);
        throw;
    }
}

} // namespace connectivity::hsqldb
