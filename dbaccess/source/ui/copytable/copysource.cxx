// The copy sources: a table or query object, a table known by name, and the empty source.
#include <copytable/copysource.hxx>

#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbcx/KeyType.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XKeysSupplier.hxx>
#include <cppo/exception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/ddlstatements.hxx>

#include <algorithm>

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
namespace DataType = com::tav::quor::qdbc::DataType;
using rtl::OUString;

SharedPreparedStatement
makeSharedStatement(const orv::Reference<qdbc::XPreparedStatement>& xStatement)
{
    return SharedPreparedStatement(new orv::Reference<qdbc::XPreparedStatement>(xStatement),
                                   [](orv::Reference<qdbc::XPreparedStatement>* p)
                                   {
                                       try
                                       {
                                           const orv::Reference<lang::XComponent> xComponent(
                                               *p, orv::QUERY);
                                           if (xComponent.is())
                                               xComponent->dispose();
                                       }
                                       catch (const orv::Exception&)
                                       {
                                           cppo::logDroppedException();
                                       }
                                       delete p;
                                   });
}

namespace
{

template <class T> T valueOf(const orv::Reference<beans::XPropertySet>& xSet, const char16_t* pName)
{
    T aValue{};
    xSet->getPropertyValue(pName) >>= aValue;
    return aValue;
}

std::unique_ptr<OColumnDescription>
describeFromColumn(const orv::Reference<beans::XPropertySet>& xColumn)
{
    auto pDesc = std::make_unique<OColumnDescription>();
    const orv::Reference<beans::XPropertySetInfo> xInfo = xColumn->getPropertySetInfo();
    const auto has = [&](const char16_t* p) { return xInfo.is() && xInfo->hasPropertyByName(p); };
    pDesc->SetName(valueOf<OUString>(xColumn, u"Name"));
    if (has(u"Description"))
        pDesc->SetDescription(valueOf<OUString>(xColumn, u"Description"));
    pDesc->SetType(valueOf<sal_Int32>(xColumn, u"Type"));
    if (has(u"TypeName"))
        pDesc->SetTypeName(valueOf<OUString>(xColumn, u"TypeName"));
    pDesc->SetPrecision(valueOf<sal_Int32>(xColumn, u"Precision"));
    pDesc->SetScale(valueOf<sal_Int32>(xColumn, u"Scale"));
    if (has(u"IsNullable"))
        pDesc->SetIsNullable(valueOf<sal_Int32>(xColumn, u"IsNullable"));
    if (has(u"IsAutoIncrement"))
        pDesc->SetAutoIncrement(valueOf<bool>(xColumn, u"IsAutoIncrement"));
    if (has(u"IsCurrency"))
        pDesc->SetCurrency(valueOf<bool>(xColumn, u"IsCurrency"));
    if (has(u"FormatKey"))
        pDesc->SetFormatKey(valueOf<sal_Int32>(xColumn, u"FormatKey"));
    pDesc->readGridSettings(xColumn);
    // The column's "Align" as the description's justification.
    if (has(u"Align"))
        pDesc->SetAlign(TableFieldDescription(xColumn).GetAlign());
    return pDesc;
}

class DummyCopySource final : public ICopyTableSourceObject
{
public:
    OUString objectName() const override { return OUString(); }
    bool representsView() const override { return false; }
    void copyDisplaySettingsTo(const orv::Reference<beans::XPropertySet>&) const override {}
    std::vector<OUString> columnNames() const override { return {}; }
    std::vector<OUString> keyColumnNames() const override { return {}; }
    std::unique_ptr<OColumnDescription> describeColumn(const OUString&) const override
    {
        return nullptr;
    }
    OUString selectStatement() const override { return OUString(); }
    void copyFilterAndOrderTo(const orv::Reference<qdbc::XConnection>&,
                              const orv::Reference<beans::XPropertySet>&) const override
    {
    }
    SharedPreparedStatement preparedSelect() const override { return makeSharedStatement(nullptr); }
};

} // namespace

dataaccess::DriverStatement driverStatementOf(const orv::Reference<qdbc::XConnection>& xConnection,
                                              const OUString& rStatement)
{
    dataaccess::DriverStatement aResult;
    aResult.Statement = rStatement;
    try
    {
        const rtl::Reference<dataaccess::OSingleSelectQueryComposer> xComposer =
            new dataaccess::OSingleSelectQueryComposer(xConnection);
        xComposer->setQuery(rStatement);
        aResult = xComposer->composeForDriver(false);
    }
    catch (const qdbc::SQLException&)
    {
        // A statement the parser cannot read has no parameters it knows of: it goes to the
        // driver as written.
        cppo::logDroppedException();
    }
    return aResult;
}

const ICopyTableSourceObject& emptySource()
{
    static const DummyCopySource s_aEmpty;
    return s_aEmpty;
}

ObjectCopySource::ObjectCopySource(const orv::Reference<qdbc::XConnection>& xConnection,
                                   const orv::Reference<beans::XPropertySet>& xObject)
    : m_xConnection(xConnection), m_xObject(xObject)
{
    m_xMetaData = m_xConnection->getMetaData();
    const orv::Reference<qdbcx::XColumnsSupplier> xSupplier(m_xObject, orv::QUERY_THROW);
    m_xColumns = xSupplier->getColumns();
}

bool ObjectCopySource::hasProperty(const char16_t* pName) const
{
    const orv::Reference<beans::XPropertySetInfo> xInfo = m_xObject->getPropertySetInfo();
    return xInfo.is() && xInfo->hasPropertyByName(pName);
}

OUString ObjectCopySource::objectName() const
{
    if (hasProperty(u"Command"))
        return valueOf<OUString>(m_xObject, u"Name");
    return dbtools::composeTableName(
        m_xMetaData, m_xObject, dbtools::EComposeRule::eInDataManipulation, false, false, false);
}

bool ObjectCopySource::representsView() const
{
    try
    {
        return hasProperty(u"Type") && valueOf<OUString>(m_xObject, u"Type") == u"VIEW";
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return false;
    }
}

void ObjectCopySource::copyDisplaySettingsTo(
    const orv::Reference<beans::XPropertySet>& xTable) const
{
    const orv::Reference<beans::XPropertySetInfo> xTarget =
        xTable.is() ? xTable->getPropertySetInfo() : nullptr;
    for (const char16_t* pName : {u"FontDescriptor", u"RowHeight", u"TextColor", u"TextLineColor",
                                  u"FontEmphasisMark", u"FontRelief"})
        if (hasProperty(pName) && xTarget.is() && xTarget->hasPropertyByName(pName))
            xTable->setPropertyValue(pName, m_xObject->getPropertyValue(pName));
}

std::vector<OUString> ObjectCopySource::columnNames() const
{
    const orv::Sequence<OUString> aNames = m_xColumns->getElementNames();
    return std::vector<OUString>(aNames.begin(), aNames.end());
}

std::vector<OUString> ObjectCopySource::keyColumnNames() const
{
    const orv::Reference<qdbcx::XKeysSupplier> xSupplier(m_xObject, orv::QUERY);
    const orv::Reference<container::XIndexAccess> xKeys =
        xSupplier.is() ? xSupplier->getKeys() : nullptr;
    for (sal_Int32 i = 0; xKeys.is() && i < xKeys->getCount(); ++i)
    {
        orv::Reference<beans::XPropertySet> xKey;
        xKeys->getByIndex(i) >>= xKey;
        if (!xKey.is() || valueOf<sal_Int32>(xKey, u"Type") != qdbcx::KeyType::PRIMARY)
            continue;
        const orv::Reference<qdbcx::XColumnsSupplier> xColumns(xKey, orv::QUERY);
        if (!xColumns.is())
            continue;
        const orv::Sequence<OUString> aNames = xColumns->getColumns()->getElementNames();
        return std::vector<OUString>(aNames.begin(), aNames.end());
    }
    return {};
}

std::unique_ptr<OColumnDescription> ObjectCopySource::describeColumn(const OUString& rName) const
{
    orv::Reference<beans::XPropertySet> xColumn;
    m_xColumns->getByName(rName) >>= xColumn;
    if (!xColumn.is())
        return nullptr;
    std::unique_ptr<OColumnDescription> pColumn = describeFromColumn(xColumn);
    // The container's name is the column's, whatever the column object reports.
    pColumn->SetName(rName);
    return pColumn;
}

OUString ObjectCopySource::selectStatement() const
{
    if (hasProperty(u"Command"))
        return valueOf<OUString>(m_xObject, u"Command");
    const OUString aQuote = m_xMetaData->getIdentifierQuoteString();
    OUString aSql = u"SELECT ";
    const std::vector<OUString> aNames = columnNames();
    for (size_t i = 0; i < aNames.size(); ++i)
        aSql += dbtools::quoteName(aQuote, aNames[i]) + (i + 1 < aNames.size() ? u", " : u" ");
    return aSql + u"FROM " +
           dbtools::composeTableName(m_xMetaData, m_xObject,
                                     dbtools::EComposeRule::eInDataManipulation, false, false,
                                     true);
}

void ObjectCopySource::copyFilterAndOrderTo(const orv::Reference<qdbc::XConnection>& xDestination,
                                            const orv::Reference<beans::XPropertySet>& xTable) const
{
    try
    {
        const OUString aOldPrefix =
            dbtools::composeTableName(m_xMetaData, m_xObject,
                                      dbtools::EComposeRule::eInDataManipulation, false, false,
                                      true) +
            u".";
        const OUString aNewName = dbtools::composeTableName(
            xDestination->getMetaData(), xTable, dbtools::EComposeRule::eInDataManipulation, false,
            false, true);
        const OUString aNewPrefix = aNewName + u".";
        OUString aCheck = u"SELECT * FROM " + aNewName + u" WHERE 0=1";
        const std::pair<const char16_t*, const char16_t*> aSettings[] = {{u"Filter", u" AND "},
                                                                         {u"Order", u" ORDER BY "}};
        for (const auto& [pName, pSeparator] : aSettings)
        {
            if (!hasProperty(pName))
                continue;
            OUString aValue = valueOf<OUString>(m_xObject, pName);
            if (aValue.isEmpty())
                continue;
            aCheck += pSeparator;
            const sal_Int32 nAt = aValue.indexOf(aOldPrefix);
            if (nAt >= 0)
                aValue =
                    aValue.copy(0, nAt) + aNewPrefix + aValue.copy(nAt + aOldPrefix.getLength());
            xTable->setPropertyValue(pName, orv::Any(aValue));
            aCheck += aValue;
        }
        xDestination->createStatement()->executeQuery(aCheck);
        if (hasProperty(u"ApplyFilter"))
            xTable->setPropertyValue(u"ApplyFilter", m_xObject->getPropertyValue(u"ApplyFilter"));
    }
    catch (const orv::Exception&)
    {
        // Settings the new table cannot take are left off: the rows are what is copied.
        cppo::logDroppedException();
    }
}

SharedPreparedStatement ObjectCopySource::preparedSelect() const
{
    return makeSharedStatement(m_xConnection->prepareStatement(selectStatement()));
}

NamedTableCopySource::NamedTableCopySource(const orv::Reference<qdbc::XConnection>& xConnection,
                                           const OUString& rQualifiedName)
    : m_xConnection(xConnection), m_sTableName(rQualifiedName)
{
    m_xMetaData = m_xConnection->getMetaData();
    dbtools::qualifiedNameComponents(m_xMetaData, m_sTableName, m_sCatalog, m_sSchema, m_sName,
                                     dbtools::EComposeRule::eComplete);
    readColumns();
}

NamedTableCopySource::NamedTableCopySource(const orv::Reference<qdbc::XConnection>& xConnection,
                                           const OUString& rQueryName, const OUString& rStatement)
    : m_xConnection(xConnection), m_sTableName(rQueryName), m_sStatement(rStatement)
{
    m_xMetaData = m_xConnection->getMetaData();
    readColumns();
}

void NamedTableCopySource::readColumns()
{
    // A query's parameters are asked for when it is copied; its columns are read with every
    // parameter NULL.
    const dataaccess::DriverStatement aDriver =
        m_sStatement.isEmpty() ? dataaccess::DriverStatement()
                               : driverStatementOf(m_xConnection, m_sStatement);
    m_pStatement = makeSharedStatement(m_xConnection->prepareStatement(
        aDriver.Parameters.empty() ? selectStatement() : aDriver.Statement));
    if (!aDriver.Parameters.empty())
    {
        const orv::Reference<qdbc::XParameters> xParameters(*m_pStatement, orv::QUERY_THROW);
        for (size_t i = 0; i < aDriver.Parameters.size(); ++i)
            xParameters->setNull(sal_Int32(i + 1), aDriver.Parameters[i].Type);
    }
    const orv::Reference<qdbc::XResultSet> xRows = (*m_pStatement)->executeQuery();
    const orv::Reference<qdbc::XResultSetMetaDataSupplier> xSupplier(xRows, orv::QUERY_THROW);
    const orv::Reference<qdbc::XResultSetMetaData> xMeta = xSupplier->getMetaData();
    for (sal_Int32 i = 1; i <= xMeta->getColumnCount(); ++i)
    {
        OColumnDescription aColumn;
        aColumn.SetName(xMeta->getColumnName(i));
        aColumn.SetDescription(xMeta->getColumnLabel(i));
        aColumn.SetType(xMeta->getColumnType(i));
        aColumn.SetTypeName(xMeta->getColumnTypeName(i));
        sal_Int32 nPrecision = xMeta->getPrecision(i);
        // ODBC counts no precision for texts: their length is what they show at most.
        const sal_Int32 nType = aColumn.GetType();
        if (nPrecision <= 0 && (nType == DataType::CHAR || nType == DataType::VARCHAR))
            nPrecision = std::max<sal_Int32>(xMeta->getColumnDisplaySize(i), 0);
        aColumn.SetPrecision(nPrecision);
        aColumn.SetScale(xMeta->getScale(i));
        aColumn.SetIsNullable(xMeta->isNullable(i));
        aColumn.SetCurrency(xMeta->isCurrency(i));
        aColumn.SetAutoIncrement(xMeta->isAutoIncrement(i));
        m_aColumns.push_back(aColumn);
    }
    const orv::Reference<lang::XComponent> xClose(xRows, orv::QUERY);
    if (xClose.is())
        xClose->dispose();
}

bool NamedTableCopySource::representsView() const
{
    if (!m_sStatement.isEmpty())
        return false;
    try
    {
        const orv::Reference<qdbc::XResultSet> xTables = m_xMetaData->getTables(
            orv::Any(m_sCatalog), m_sSchema, m_sName, orv::Sequence<OUString>());
        const orv::Reference<qdbc::XRow> xRow(xTables, orv::QUERY_THROW);
        return xTables->next() && xRow->getString(4) == u"VIEW";
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return false;
    }
}

std::vector<OUString> NamedTableCopySource::columnNames() const
{
    std::vector<OUString> aNames;
    for (const OColumnDescription& rColumn : m_aColumns)
        aNames.push_back(rColumn.GetName());
    return aNames;
}

std::vector<OUString> NamedTableCopySource::keyColumnNames() const
{
    std::vector<OUString> aNames;
    if (!m_sStatement.isEmpty())
        return aNames;
    try
    {
        const orv::Reference<qdbc::XResultSet> xKeys =
            m_xMetaData->getPrimaryKeys(orv::Any(m_sCatalog), m_sSchema, m_sName);
        const orv::Reference<qdbc::XRow> xRow(xKeys, orv::QUERY_THROW);
        while (xKeys->next())
            aNames.push_back(xRow->getString(4));
    }
    catch (const orv::Exception&)
    {
        // The key columns read so far are the answer.
        cppo::logDroppedException();
    }
    return aNames;
}

std::unique_ptr<OColumnDescription>
NamedTableCopySource::describeColumn(const OUString& rName) const
{
    for (const OColumnDescription& rColumn : m_aColumns)
        if (rColumn.GetName() == rName)
            return std::make_unique<OColumnDescription>(rColumn);
    return nullptr;
}

OUString NamedTableCopySource::selectStatement() const
{
    if (!m_sStatement.isEmpty())
        return m_sStatement;
    return u"SELECT * FROM " +
           dbtools::composeTableName(m_xMetaData, m_sCatalog, m_sSchema, m_sName, true,
                                     dbtools::EComposeRule::eInDataManipulation);
}

SharedPreparedStatement NamedTableCopySource::preparedSelect() const
{
    if (!m_pStatement || !m_pStatement->is())
        m_pStatement = makeSharedStatement(m_xConnection->prepareStatement(selectStatement()));
    return m_pStatement;
}

} // namespace dared
