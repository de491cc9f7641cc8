#include <mysql/catalog.hxx>
#include <mysql/users.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/ddlstatements.hxx>
#include <dbcommon/propertymap.hxx>

#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbcx/XGroupsSupplier.hxx>
#include <com/tav/quor/qdbcx/XRename.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustrbuf.hxx>

namespace connectivity::mysql
{
// The property ids and the naming helpers of the catalog framework.
using namespace ::dbtools;

namespace
{
using dbtools::EComposeRule;

constexpr sal_Int32 ALL_PRIVILEGES = 511;
constexpr char16_t AUTO_INCREMENT[] = u"auto_increment";

void disposeComponent(const orv::Reference<orv::XInterface>& x)
{
    orv::Reference<lang::XComponent> xComponent(x, orv::QUERY);
    if (xComponent.is())
        xComponent->dispose();
}

// A text as one SQL string literal, its single quotes and backslashes doubled (MySQL reads a
// backslash in a literal as an escape).
rtl::OUString literal(const rtl::OUString& rText)
{
    return u"'" + rText.replaceAll(u"\\", u"\\\\").replaceAll(u"'", u"''") + u"'";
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

const orv::Sequence<rtl::OUString>& tableTypes()
{
    static const orv::Sequence<rtl::OUString> s_aTypes{
        rtl::OUString(u"VIEW"), rtl::OUString(u"TABLE"), rtl::OUString(u"%")};
    return s_aTypes;
}
} // namespace

// ---- OMySQLCatalog

OMySQLCatalog::OMySQLCatalog(const orv::Reference<qdbc::XConnection>& xConnection)
    : qdbcx::OCatalog(xConnection), m_xConnection(xConnection)
{
}

orv::Any OMySQLCatalog::queryInterface(const orv::Type& rType)
{
    if (rType == orv::typeOf<qdbcxapi::XGroupsSupplier>())
        return orv::Any();
    return qdbcx::OCatalog::queryInterface(rType);
}

orv::Sequence<orv::Type> OMySQLCatalog::getTypes()
{
    std::vector<orv::Type> aTypes;
    for (const orv::Type& rType : qdbcx::OCatalog::getTypes())
        if (rType != orv::typeOf<qdbcxapi::XGroupsSupplier>())
            aTypes.push_back(rType);
    return orv::Sequence<orv::Type>(aTypes.data(), sal_Int32(aTypes.size()));
}

rtl::OUString OMySQLCatalog::buildName(const orv::Reference<qdbc::XRow>& xRow)
{
    // Composed as statements on the data use names, so that the elements are found again.
    return composeTableName(m_xMetaData, xRow->getString(1), xRow->getString(2), xRow->getString(3),
                            false, EComposeRule::eInDataManipulation);
}

void OMySQLCatalog::fillTableNames(const orv::Sequence<rtl::OUString>& rTypes,
                                   std::vector<rtl::OUString>& rNames)
{
    orv::Reference<qdbc::XResultSet> xResult =
        m_xMetaData->getTables(orv::Any(), rtl::OUString(u"%"), rtl::OUString(u"%"), rTypes);
    fillNames(xResult, rNames);
}

void OMySQLCatalog::refreshTables()
{
    std::vector<rtl::OUString> aNames;
    fillTableNames(tableTypes(), aNames);
    if (m_pTables)
        m_pTables->reFill(aNames);
    else
        m_pTables = std::make_unique<OTables>(m_xMetaData, *this, m_aMutex, aNames);
}

void OMySQLCatalog::refreshViews()
{
    std::vector<rtl::OUString> aNames;
    fillTableNames({rtl::OUString(u"VIEW")}, aNames);
    if (m_pViews)
        m_pViews->reFill(aNames);
    else
        m_pViews = std::make_unique<OViews>(m_xMetaData, *this, m_aMutex, aNames);
}

void OMySQLCatalog::refreshUsers()
{
    std::vector<rtl::OUString> aNames;
    orv::Reference<qdbc::XStatement> xStatement = m_xConnection->createStatement();
    if (xStatement.is())
    {
        orv::Reference<qdbc::XResultSet> xResult =
            xStatement->executeQuery(u"select User from mysql.user group by User");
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

OTables::OTables(const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData, OMySQLCatalog& rCatalog,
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
    const orv::Any aCatalogValue = aCatalog.isEmpty() ? orv::Any() : orv::Any(aCatalog);
    orv::Reference<qdbc::XResultSet> xResult =
        m_xMetaData->getTables(aCatalogValue, aSchema, aTable, tableTypes());
    qdbcx::ObjectType xTable;
    if (!xResult.is())
        return xTable;
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
    if (xRow.is() && xResult->next())
    {
        // The server's own rights decide; the table offers everything.
        const rtl::OUString aType = xRow->getString(4);
        const rtl::OUString aDescription = xRow->getString(5);
        xTable = new OMySQLTable(this, m_rCatalog.getConnection(), aTable, aType, aDescription,
                                 aSchema, aCatalog, ALL_PRIVILEGES);
    }
    disposeComponent(xResult);
    return xTable;
}

orv::Reference<beans::XPropertySet> OTables::createDescriptor()
{
    return new OMySQLTable(this, m_rCatalog.getConnection());
}

qdbcx::ObjectType OTables::appendObject(const rtl::OUString& rName,
                                        const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    dbtools::executeStatement(
        m_rCatalog.getConnection(),
        dbtools::createSqlCreateTableStatement(xDescriptor, m_rCatalog.getConnection(), u"(M,D)"));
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
    dbtools::executeStatement(m_rCatalog.getConnection(),
                              rtl::OUString(u"DROP ") + (bIsView ? u"VIEW " : u"TABLE ") +
                                  composeTableName(m_xMetaData, aCatalog, aSchema, aTable, true,
                                                   EComposeRule::eInDataManipulation));
    if (bIsView)
        if (auto* pViews = static_cast<OViews*>(m_rCatalog.getPrivateViews());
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

// ---- OMySQLTable

OMySQLTable::OMySQLTable(qdbcx::OCollection* pTables,
                         const orv::Reference<qdbc::XConnection>& xConnection)
    : OTableHelper(pTables, xConnection, true), m_nPrivileges(ALL_PRIVILEGES)
{
}

OMySQLTable::OMySQLTable(qdbcx::OCollection* pTables,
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

std::unique_ptr<qdbcx::OCollection>
OMySQLTable::newColumnsCollection(const std::vector<rtl::OUString>& rNames)
{
    return std::make_unique<OMySQLColumns>(*this, m_aMutex, rNames);
}

std::unique_ptr<qdbcx::OCollection>
OMySQLTable::newKeysCollection(const std::vector<rtl::OUString>& rNames)
{
    return std::make_unique<OMySQLKeysHelper>(this, m_aMutex, rNames);
}

rtl::OUString OMySQLTable::getRenameStart() const
{
    return u"RENAME TABLE ";
}

rtl::OUString OMySQLTable::getTypeCreatePattern() const
{
    return u"(M,D)";
}

rtl::OUString OMySQLTable::alterTablePrefix() const
{
    return u"ALTER TABLE " + composeTableName(getMetaData(), m_CatalogName, m_SchemaName, m_Name,
                                              true, EComposeRule::eInTableDefinitions);
}

void OMySQLTable::runStatement(rtl::OUString aSQL) const
{
    if (aSQL.endsWith(u","))
        aSQL = aSQL.copy(0, aSQL.getLength() - 1) + u")";
    dbtools::executeStatement(getConnection(), aSQL);
}

void OMySQLTable::changeColumnType(sal_Int32 nNewType, const rtl::OUString& rColName,
                                   const orv::Reference<beans::XPropertySet>& xDescriptor) const
{
    rtl::Reference<qdbcx::OColumn> xCopy = new qdbcx::OColumn(true);
    for (const beans::Property& rProperty : xCopy->getPropertySetInfo()->getProperties())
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
    // The column part carries the descriptor's name: one statement also renames the column.
    runStatement(
        alterTablePrefix() + u" CHANGE " + quoteName(getQuote(), rColName) + u" " +
        dbtools::createStandardColumnPart(xCopy.get(), getConnection(), getTypeCreatePattern()));
}

void OMySQLTable::setColumnDefault(const rtl::OUString& rValue, const rtl::OUString& rColName) const
{
    runStatement(alterTablePrefix() + u" ALTER " + quoteName(getQuote(), rColName) +
                 u" SET DEFAULT " + literal(rValue));
}

void OMySQLTable::removeColumnDefault(const rtl::OUString& rColName) const
{
    runStatement(alterTablePrefix() + u" ALTER " + quoteName(getQuote(), rColName) +
                 u" DROP DEFAULT");
}

void OMySQLTable::alterColumnByName(const rtl::OUString& rColName,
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
    bool bChanged = false;
    const sal_Int32 nNewType = valueOf<sal_Int32>(xDescriptor, PROPERTY_ID_TYPE);
    const bool bOldAuto = valueOf<bool>(xOld, PROPERTY_ID_ISAUTOINCREMENT);
    const bool bNewAuto = valueOf<bool>(xDescriptor, PROPERTY_ID_ISAUTOINCREMENT);
    if (valueOf<sal_Int32>(xOld, PROPERTY_ID_TYPE) != nNewType ||
        valueOf<sal_Int32>(xOld, PROPERTY_ID_PRECISION) !=
            valueOf<sal_Int32>(xDescriptor, PROPERTY_ID_PRECISION) ||
        valueOf<sal_Int32>(xOld, PROPERTY_ID_SCALE) !=
            valueOf<sal_Int32>(xDescriptor, PROPERTY_ID_SCALE) ||
        valueOf<sal_Int32>(xOld, PROPERTY_ID_ISNULLABLE) !=
            valueOf<sal_Int32>(xDescriptor, PROPERTY_ID_ISNULLABLE) ||
        bOldAuto != bNewAuto)
    {
        if (bOldAuto != bNewAuto)
        {
            rtl::OUString aTypeName = valueOf<rtl::OUString>(xDescriptor, PROPERTY_ID_TYPENAME);
            const sal_Int32 nWord = aTypeName.indexOf(AUTO_INCREMENT);
            if (bNewAuto && nWord < 0)
                aTypeName += rtl::OUString(u" ") + AUTO_INCREMENT;
            else if (!bNewAuto && nWord >= 0)
                aTypeName = aTypeName.copy(0, nWord);
            xDescriptor->setPropertyValue(propertyName(PROPERTY_ID_TYPENAME), orv::Any(aTypeName));
        }
        changeColumnType(nNewType, rColName, xDescriptor);
        bChanged = true;
    }

    // A changed definition carries the new name: the default is set on the column as it is now.
    const rtl::OUString aNewName = valueOf<rtl::OUString>(xDescriptor, PROPERTY_ID_NAME);
    const rtl::OUString aCurrentName = bChanged && !aNewName.isEmpty() ? aNewName : rColName;
    const rtl::OUString aOldDefault = valueOf<rtl::OUString>(xOld, PROPERTY_ID_DEFAULTVALUE);
    const rtl::OUString aNewDefault = valueOf<rtl::OUString>(xDescriptor, PROPERTY_ID_DEFAULTVALUE);
    if (aOldDefault != aNewDefault)
    {
        if (!aOldDefault.isEmpty())
            removeColumnDefault(aCurrentName);
        if (!aNewDefault.isEmpty())
            setColumnDefault(aNewDefault, aCurrentName);
    }

    if (!bChanged && !aNewName.equalsIgnoreAsciiCase(rColName))
        runStatement(alterTablePrefix() + u" CHANGE " + quoteName(getQuote(), rColName) + u" " +
                     dbtools::createStandardColumnPart(xDescriptor, getConnection(),
                                                       getTypeCreatePattern()));
    m_pColumns->refresh();
}

rtl::OUString OMySQLKeysHelper::getDropForeignKey() const
{
    return u" DROP FOREIGN KEY ";
}

// ---- columns

OMySQLColumns::OMySQLColumns(OMySQLTable& rTable, osl::Mutex& rMutex,
                             const std::vector<rtl::OUString>& rNames)
    : OColumnsHelper(rTable, true, rMutex, rNames, true)
{
    setParent(&rTable);
}

orv::Reference<beans::XPropertySet> OMySQLColumns::createDescriptor()
{
    return new OMySQLColumn;
}

OMySQLColumn::OMySQLColumn() : qdbcx::OColumn(true), m_sAutoIncrement(AUTO_INCREMENT)
{
    registerProperty(propertyName(PROPERTY_ID_AUTOINCREMENTCREATION),
                     PROPERTY_ID_AUTOINCREMENTCREATION, 0, &m_sAutoIncrement,
                     orv::typeOf<rtl::OUString>());
}

orv::Reference<beans::XPropertySet> OMySQLColumn::createDataDescriptor()
{
    rtl::Reference<OMySQLColumn> xCopy = new OMySQLColumn;
    for (const beans::Property& rProperty : xCopy->getPropertySetInfo()->getProperties())
        xCopy->setPropertyValue(rProperty.Name, getPropertyValue(rProperty.Name));
    return xCopy.get();
}

orv::Sequence<rtl::OUString> OMySQLColumn::impl_getServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbcx.Column")};
}

// ---- views

OViews::OViews(const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData, OMySQLCatalog& rCatalog,
               osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames)
    : qdbcx::OCollection(rCatalog, true, rMutex, rNames, false, true), m_rCatalog(rCatalog),
      m_xMetaData(xMetaData)
{
}

rtl::OUString OViews::getNameForObject(const qdbcx::ObjectType& xObject)
{
    // Named as the refresh names them, so that the table collection's drop finds it here.
    return dbtools::composeTableName(m_xMetaData, xObject, EComposeRule::eInDataManipulation, false,
                                     false, false);
}

void OViews::disposing()
{
    m_xMetaData.clear();
    qdbcx::OCollection::disposing();
}

void OViews::impl_refresh()
{
    m_rCatalog.refreshViews();
}

qdbcx::ObjectType OViews::createObject(const rtl::OUString& rName)
{
    rtl::OUString aCatalog, aSchema, aTable;
    qualifiedNameComponents(m_xMetaData, rName, aCatalog, aSchema, aTable,
                            EComposeRule::eInDataManipulation);
    return new OMySQLView(m_rCatalog.getConnection(), isCaseSensitive(), aTable, aSchema, aCatalog);
}

orv::Reference<beans::XPropertySet> OViews::createDescriptor()
{
    return new qdbcx::OView(true);
}

qdbcx::ObjectType OViews::appendObject(const rtl::OUString& rName,
                                       const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    sendCreateView(xDescriptor);
    return createObject(rName);
}

void OViews::sendCreateView(const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    dbtools::executeStatement(
        m_rCatalog.getConnection(),
        u"CREATE VIEW " +
            dbtools::composeTableName(m_xMetaData, xDescriptor, EComposeRule::eInTableDefinitions,
                                      false, false, true) +
            u" AS " + valueOf<rtl::OUString>(xDescriptor, PROPERTY_ID_COMMAND));
    if (auto* pTables = static_cast<OTables*>(m_rCatalog.getPrivateTables()))
        pTables->insertNewElement(dbtools::composeTableName(
            m_xMetaData, xDescriptor, EComposeRule::eInDataManipulation, false, false, false));
}

void OViews::dropObject(sal_Int32 nIndex, const rtl::OUString&)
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

void OViews::dropWithoutStatement(const rtl::OUString& rName)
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

OMySQLView::OMySQLView(const orv::Reference<qdbc::XConnection>& xConnection, bool bCaseSensitive,
                       const rtl::OUString& rName, const rtl::OUString& rSchema,
                       const rtl::OUString& rCatalog)
    : qdbcx::OView(bCaseSensitive, rName, xConnection->getMetaData(), 0, rtl::OUString(), rSchema,
                   rCatalog),
      m_xConnection(xConnection)
{
}

rtl::OUString OMySQLView::readViewCommand() const
{
    // MySQL keeps a view's database in TABLE_SCHEMA; drivers report it as catalog or schema.
    const rtl::OUString aDatabase = m_CatalogName.isEmpty() ? m_SchemaName : m_CatalogName;
    rtl::OUString aQuery =
        u"SELECT VIEW_DEFINITION FROM information_schema.VIEWS WHERE TABLE_NAME = " +
        literal(m_Name) + u" AND TABLE_SCHEMA = " +
        (aDatabase.isEmpty() ? rtl::OUString(u"DATABASE()") : literal(aDatabase));
    orv::Reference<qdbc::XStatement> xStatement;
    rtl::OUString aCommand;
    try
    {
        xStatement = m_xConnection->createStatement();
        if (!xStatement.is())
            return aCommand;
        orv::Reference<qdbc::XResultSet> xResult = xStatement->executeQuery(aQuery);
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
        if (xRow.is() && xResult->next())
            aCommand = xRow->getString(1);
    }
    catch (const qdbc::SQLException&)
    {
        // A server that does not tell gives a view without a command, as it was before.
    }
    disposeComponent(xStatement);
    return aCommand;
}

void OMySQLView::getFastPropertyValue(orv::Any& rValue, sal_Int32 nHandle) const
{
    if (nHandle == PROPERTY_ID_COMMAND)
    {
        rValue <<= readViewCommand();
        return;
    }
    qdbcx::OView::getFastPropertyValue(rValue, nHandle);
}

} // namespace connectivity::mysql
