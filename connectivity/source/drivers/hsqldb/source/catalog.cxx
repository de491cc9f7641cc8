// The catalog of embedded HSQLDB: tables, views and users by the engine's own statements.
#include <hsqldb/catalog.hxx>
#include <cppo/exception.hxx>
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

} // namespace

// ---- OHCatalog

OHCatalog::OHCatalog(const orv::Reference<qdbc::XConnection>& xConnection)
    : OEngineCatalog(xConnection)
{
}

orv::Sequence<rtl::OUString> OHCatalog::listedTableTypes() const
{
    return {rtl::OUString(u"VIEW"), rtl::OUString(u"TABLE")};
}

bool OHCatalog::hasViews() const
{
    try
    {
        orv::Reference<qdbc::XResultSet> xTypes = m_xMetaData->getTableTypes();
        orv::Reference<qdbc::XRow> xRow(xTypes, orv::QUERY);
        while (xRow.is() && xTypes->next())
            if (xRow->getString(1).equalsIgnoreAsciiCase(u"VIEW"))
                return true;
    }
    catch (const qdbc::SQLException&)
    {
        // An engine that cannot list its table types is taken to have no views.
        cppo::logDroppedException();
    }
    return false;
}

rtl::OUString OHCatalog::userListQuery() const
{
    return u"select User from hsqldb.user group by User";
}

std::unique_ptr<OEngineTables> OHCatalog::newTables(const std::vector<rtl::OUString>& rNames)
{
    return std::make_unique<OTables>(m_xMetaData, *this, m_aMutex, rNames);
}

std::unique_ptr<OEngineViews> OHCatalog::newViews(const std::vector<rtl::OUString>& rNames)
{
    return std::make_unique<HViews>(m_xMetaData, *this, m_aMutex, rNames);
}

std::unique_ptr<qdbcx::OCollection> OHCatalog::newUsers(const std::vector<rtl::OUString>& rNames)
{
    return std::make_unique<OUsers>(*this, m_aMutex, rNames, m_xConnection, this);
}

// ---- OTables

qdbcx::ObjectType OTables::newTable(const orv::Any& rCatalogValue, const rtl::OUString& rCatalog,
                                    const rtl::OUString& rSchema, const rtl::OUString& rName,
                                    const rtl::OUString& rType, const rtl::OUString& rDescription)
{
    sal_Int32 nPrivileges = dbtools::getTablePrivileges(m_xMetaData, rCatalogValue, rSchema, rName);
    if (m_xMetaData->isReadOnly())
        nPrivileges &= ~WRITE_PRIVILEGES;
    return new OHSQLTable(this, m_rCatalog.getConnection(), rName, rType, rDescription, rSchema,
                          rCatalog, nPrivileges);
}

orv::Reference<beans::XPropertySet> OTables::createDescriptor()
{
    return new OHSQLTable(this, m_rCatalog.getConnection());
}

// ---- OHSQLTable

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
            cppo::logDroppedException();
        }
    }
    xCopy->setPropertyValue(catalogPropertyName(PROPERTY_ID_TYPE), orv::Any(nNewType));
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
    const rtl::OUString aNewName = catalogValue<rtl::OUString>(xDescriptor, PROPERTY_ID_NAME);
    const rtl::OUString aQuote = getQuote();
    if (!aNewName.equalsIgnoreAsciiCase(rColName))
        runStatement(alterTablePrefix() + u" ALTER COLUMN " + quoteName(aQuote, rColName) +
                     u" RENAME TO " + quoteName(aQuote, aNewName));

    const sal_Int32 nNewType = catalogValue<sal_Int32>(xDescriptor, PROPERTY_ID_TYPE);
    const bool bDefinitionChanged =
        catalogValue<sal_Int32>(xOld, PROPERTY_ID_TYPE) != nNewType ||
        catalogValue<rtl::OUString>(xOld, PROPERTY_ID_TYPENAME) !=
            catalogValue<rtl::OUString>(xDescriptor, PROPERTY_ID_TYPENAME) ||
        catalogValue<sal_Int32>(xOld, PROPERTY_ID_PRECISION) !=
            catalogValue<sal_Int32>(xDescriptor, PROPERTY_ID_PRECISION) ||
        catalogValue<sal_Int32>(xOld, PROPERTY_ID_SCALE) !=
            catalogValue<sal_Int32>(xDescriptor, PROPERTY_ID_SCALE) ||
        catalogValue<sal_Int32>(xOld, PROPERTY_ID_ISNULLABLE) !=
            catalogValue<sal_Int32>(xDescriptor, PROPERTY_ID_ISNULLABLE) ||
        catalogValue<bool>(xOld, PROPERTY_ID_ISAUTOINCREMENT) !=
            catalogValue<bool>(xDescriptor, PROPERTY_ID_ISAUTOINCREMENT);
    if (bDefinitionChanged)
        changeColumnType(xDescriptor, nNewType);

    const rtl::OUString aOldDefault = catalogValue<rtl::OUString>(xOld, PROPERTY_ID_DEFAULTVALUE);
    const rtl::OUString aNewDefault =
        catalogValue<rtl::OUString>(xDescriptor, PROPERTY_ID_DEFAULTVALUE);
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
    registerProperty(catalogPropertyName(PROPERTY_ID_AUTOINCREMENTCREATION),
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

qdbcx::ObjectType HViews::createObject(const rtl::OUString& rName)
{
    rtl::OUString aCatalog, aSchema, aTable;
    qualifiedNameComponents(m_xMetaData, rName, aCatalog, aSchema, aTable,
                            EComposeRule::eInDataManipulation);
    return new HView(m_rCatalog.getConnection(), isCaseSensitive(), aSchema, aTable);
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
