// The catalog of a MySQL connection, whichever driver made it: tables, views and users by MySQL
// statements.
#include <mysql/catalog.hxx>
#include <cppo/exception.hxx>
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

} // namespace

// ---- OMySQLCatalog

OMySQLCatalog::OMySQLCatalog(const orv::Reference<qdbc::XConnection>& xConnection)
    : OEngineCatalog(xConnection)
{
}

rtl::OUString OMySQLCatalog::userListQuery() const
{
    return u"select User from mysql.user group by User";
}

std::unique_ptr<OEngineTables> OMySQLCatalog::newTables(const std::vector<rtl::OUString>& rNames)
{
    return std::make_unique<OTables>(m_xMetaData, *this, m_aMutex, rNames);
}

std::unique_ptr<OEngineViews> OMySQLCatalog::newViews(const std::vector<rtl::OUString>& rNames)
{
    return std::make_unique<OViews>(m_xMetaData, *this, m_aMutex, rNames);
}

std::unique_ptr<qdbcx::OCollection>
OMySQLCatalog::newUsers(const std::vector<rtl::OUString>& rNames)
{
    return std::make_unique<OUsers>(*this, m_aMutex, rNames, m_xConnection, this);
}

// ---- OTables

qdbcx::ObjectType OTables::newTable(const orv::Any&, const rtl::OUString& rCatalog,
                                    const rtl::OUString& rSchema, const rtl::OUString& rName,
                                    const rtl::OUString& rType, const rtl::OUString& rDescription)
{
    // The server's own rights decide; the table offers everything.
    return new OMySQLTable(this, m_rCatalog.getConnection(), rName, rType, rDescription, rSchema,
                           rCatalog, ALL_TABLE_PRIVILEGES);
}

orv::Reference<beans::XPropertySet> OTables::createDescriptor()
{
    return new OMySQLTable(this, m_rCatalog.getConnection());
}

rtl::OUString OTables::typeCreatePattern() const
{
    return u"(M,D)";
}

// ---- OMySQLTable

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
            cppo::logDroppedException();
        }
    }
    xCopy->setPropertyValue(catalogPropertyName(PROPERTY_ID_TYPE), orv::Any(nNewType));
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
    const sal_Int32 nNewType = catalogValue<sal_Int32>(xDescriptor, PROPERTY_ID_TYPE);
    const bool bOldAuto = catalogValue<bool>(xOld, PROPERTY_ID_ISAUTOINCREMENT);
    const bool bNewAuto = catalogValue<bool>(xDescriptor, PROPERTY_ID_ISAUTOINCREMENT);
    if (catalogValue<sal_Int32>(xOld, PROPERTY_ID_TYPE) != nNewType ||
        catalogValue<sal_Int32>(xOld, PROPERTY_ID_PRECISION) !=
            catalogValue<sal_Int32>(xDescriptor, PROPERTY_ID_PRECISION) ||
        catalogValue<sal_Int32>(xOld, PROPERTY_ID_SCALE) !=
            catalogValue<sal_Int32>(xDescriptor, PROPERTY_ID_SCALE) ||
        catalogValue<sal_Int32>(xOld, PROPERTY_ID_ISNULLABLE) !=
            catalogValue<sal_Int32>(xDescriptor, PROPERTY_ID_ISNULLABLE) ||
        bOldAuto != bNewAuto)
    {
        if (bOldAuto != bNewAuto)
        {
            rtl::OUString aTypeName =
                catalogValue<rtl::OUString>(xDescriptor, PROPERTY_ID_TYPENAME);
            const sal_Int32 nWord = aTypeName.indexOf(AUTO_INCREMENT);
            if (bNewAuto && nWord < 0)
                aTypeName += rtl::OUString(u" ") + AUTO_INCREMENT;
            else if (!bNewAuto && nWord >= 0)
                aTypeName = aTypeName.copy(0, nWord);
            xDescriptor->setPropertyValue(catalogPropertyName(PROPERTY_ID_TYPENAME),
                                          orv::Any(aTypeName));
        }
        changeColumnType(nNewType, rColName, xDescriptor);
        bChanged = true;
    }

    // A changed definition carries the new name: the default is set on the column as it is now.
    const rtl::OUString aNewName = catalogValue<rtl::OUString>(xDescriptor, PROPERTY_ID_NAME);
    const rtl::OUString aCurrentName = bChanged && !aNewName.isEmpty() ? aNewName : rColName;
    const rtl::OUString aOldDefault = catalogValue<rtl::OUString>(xOld, PROPERTY_ID_DEFAULTVALUE);
    const rtl::OUString aNewDefault =
        catalogValue<rtl::OUString>(xDescriptor, PROPERTY_ID_DEFAULTVALUE);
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
    registerProperty(catalogPropertyName(PROPERTY_ID_AUTOINCREMENTCREATION),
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

qdbcx::ObjectType OViews::createObject(const rtl::OUString& rName)
{
    rtl::OUString aCatalog, aSchema, aTable;
    qualifiedNameComponents(m_xMetaData, rName, aCatalog, aSchema, aTable,
                            EComposeRule::eInDataManipulation);
    return new OMySQLView(m_rCatalog.getConnection(), isCaseSensitive(), aTable, aSchema, aCatalog);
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
        cppo::logDroppedException();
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
