// The table helper: its columns, keys and indexes read through the metadata, and changes sent as
// data definition statements.
#include <dbcommon/ddlstatements.hxx>
#include <dbcommon/tablecollections.hxx>

#include <dbcommon/dbexception.hxx>

#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbcx/KeyType.hxx>

namespace connectivity
{

namespace
{

void disposeMetaResult(const orv::Reference<orv::XInterface>& xObject)
{
    orv::Reference<lang::XComponent> xComponent(xObject, orv::QUERY);
    if (xComponent.is())
        xComponent->dispose();
}

// Reads a string cell; NULL reads as empty.
rtl::OUString stringCell(const orv::Reference<qdbc::XRow>& xRow, sal_Int32 nColumn)
{
    rtl::OUString aValue = xRow->getString(nColumn);
    return xRow->wasNull() ? rtl::OUString() : aValue;
}

void addUnique(std::vector<rtl::OUString>& rNames, const rtl::OUString& rName,
               const OTableHelper& rTable)
{
    for (const rtl::OUString& r : rNames)
        if (rTable.namesEqual(r, rName))
            return;
    rNames.push_back(rName);
}

} // namespace

OTableHelper::OTableHelper(qdbcx::OCollection* pTables,
                           const orv::Reference<qdbc::XConnection>& xConnection,
                           bool bCaseSensitive)
    : OTable(pTables, bCaseSensitive), m_xConnection(xConnection)
{
    if (m_xConnection.is())
        m_xMetaData = m_xConnection->getMetaData();
}

OTableHelper::OTableHelper(qdbcx::OCollection* pTables,
                           const orv::Reference<qdbc::XConnection>& xConnection,
                           bool bCaseSensitive, const rtl::OUString& rName,
                           const rtl::OUString& rType, const rtl::OUString& rDescription,
                           const rtl::OUString& rSchemaName, const rtl::OUString& rCatalogName)
    : OTable(pTables, bCaseSensitive, rName, rType, rDescription, rSchemaName, rCatalogName),
      m_xConnection(xConnection)
{
    if (m_xConnection.is())
        m_xMetaData = m_xConnection->getMetaData();
}

OTableHelper::~OTableHelper() = default;

void OTableHelper::disposing()
{
    OTable::disposing();
    osl::MutexGuard aGuard(m_aMutex);
    m_aKeys.clear();
    m_xMetaData.clear();
    m_xConnection.clear();
}

orv::Reference<qdbc::XDatabaseMetaData> OTableHelper::getMetaData() const
{
    return m_xMetaData;
}

bool OTableHelper::namesEqual(const rtl::OUString& a, const rtl::OUString& b) const
{
    return isCaseSensitive() ? a == b : a.equalsIgnoreAsciiCase(b);
}

orv::Any OTableHelper::getCatalogArgument() const
{
    return m_CatalogName.isEmpty() ? orv::Any() : orv::Any(m_CatalogName);
}

rtl::OUString OTableHelper::getComposedName(dbtools::EComposeRule eRule) const
{
    return dbtools::composeTableName(m_xMetaData, m_CatalogName, m_SchemaName, m_Name, true, eRule);
}

rtl::OUString OTableHelper::getQuote() const
{
    return m_xMetaData.is() ? m_xMetaData->getIdentifierQuoteString() : rtl::OUString();
}

void OTableHelper::executeStatement(const rtl::OUString& rSQL) const
{
    if (!m_xConnection.is())
        dbtools::throwFunctionSequenceException(m_xConnection);
    dbtools::executeStatement(m_xConnection, rSQL);
}

rtl::OUString OTableHelper::getRenameStart() const
{
    return rtl::OUString(u"RENAME TABLE ");
}

rtl::OUString OTableHelper::getTypeCreatePattern() const
{
    return rtl::OUString();
}

std::unique_ptr<qdbcx::OCollection>
OTableHelper::newColumnsCollection(const std::vector<rtl::OUString>& rNames)
{
    auto pColumns = std::make_unique<OColumnsHelper>(*this, isCaseSensitive(), m_aMutex, rNames);
    pColumns->setParent(this);
    return pColumns;
}

std::unique_ptr<qdbcx::OCollection>
OTableHelper::newKeysCollection(const std::vector<rtl::OUString>& rNames)
{
    return std::make_unique<OKeysHelper>(this, m_aMutex, rNames);
}

std::unique_ptr<qdbcx::OCollection>
OTableHelper::newIndexesCollection(const std::vector<rtl::OUString>& rNames)
{
    return std::make_unique<OIndexesHelper>(this, m_aMutex, rNames);
}

void OTableHelper::refreshColumns()
{
    // A descriptor has nothing to read: what was appended to it stays.
    if (isNew() && m_pColumns)
        return;
    std::vector<rtl::OUString> aNames;
    if (!isNew() && m_xMetaData.is())
    {
        orv::Reference<qdbc::XResultSet> xResult = m_xMetaData->getColumns(
            getCatalogArgument(), m_SchemaName, m_Name, rtl::OUString(u"%"));
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
        if (xRow.is())
            while (xResult->next())
                addUnique(aNames, stringCell(xRow, 4), *this);
        disposeMetaResult(xResult);
    }
    if (m_pColumns)
        m_pColumns->reFill(aNames);
    else
        m_pColumns = newColumnsCollection(aNames);
}

// Reads the primary key and the foreign keys through the metadata, one key per name with its
// columns in key order, and replaces the keys collection.
void OTableHelper::refreshKeys()
{
    // A descriptor has nothing to read: what was appended to it stays.
    if (isNew() && m_pKeys)
        return;
    std::vector<std::pair<rtl::OUString, std::shared_ptr<qdbcx::KeyProperties>>> aKeys;
    if (!isNew() && m_xMetaData.is())
    {
        const orv::Any aCatalog = getCatalogArgument();
        // The primary key: one row per column, the key name in column 6.
        orv::Reference<qdbc::XResultSet> xResult =
            m_xMetaData->getPrimaryKeys(aCatalog, m_SchemaName, m_Name);
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
        if (xRow.is())
        {
            std::shared_ptr<qdbcx::KeyProperties> pPrimary;
            while (xResult->next())
            {
                if (!pPrimary)
                {
                    pPrimary = std::make_shared<qdbcx::KeyProperties>(
                        rtl::OUString(), qdbcxapi::KeyType::PRIMARY, 0, 0);
                    rtl::OUString aName = stringCell(xRow, 6);
                    // A primary key without a name is known by the table's name.
                    aKeys.emplace_back(aName.isEmpty() ? m_Name : aName, pPrimary);
                }
                pPrimary->m_aKeyColumnNames.push_back(stringCell(xRow, 4));
            }
        }
        disposeMetaResult(xResult);

        // The foreign keys: one row per column, grouped by the key name in column 12.
        xResult = m_xMetaData->getImportedKeys(aCatalog, m_SchemaName, m_Name);
        xRow.set(xResult, orv::QUERY);
        if (xRow.is())
        {
            while (xResult->next())
            {
                const rtl::OUString aReferenced = dbtools::composeTableName(
                    m_xMetaData, stringCell(xRow, 1), stringCell(xRow, 2), stringCell(xRow, 3),
                    false, dbtools::EComposeRule::eInDataManipulation);
                const sal_Int32 nUpdateRule = xRow->getInt(10);
                const sal_Int32 nDeleteRule = xRow->getInt(11);
                rtl::OUString aName = stringCell(xRow, 12);
                if (aName.isEmpty())
                    aName = aReferenced;
                std::shared_ptr<qdbcx::KeyProperties> pKey;
                for (auto& r : aKeys)
                    if (namesEqual(r.first, aName))
                        pKey = r.second;
                if (!pKey)
                {
                    pKey = std::make_shared<qdbcx::KeyProperties>(
                        aReferenced, qdbcxapi::KeyType::FOREIGN, nUpdateRule, nDeleteRule);
                    aKeys.emplace_back(aName, pKey);
                }
                pKey->m_aKeyColumnNames.push_back(stringCell(xRow, 8));
            }
        }
        disposeMetaResult(xResult);
    }
    else
        aKeys = m_aKeys;

    std::vector<rtl::OUString> aNames;
    for (const auto& r : aKeys)
        aNames.push_back(r.first);
    m_aKeys = std::move(aKeys);
    if (m_pKeys)
        m_pKeys->reFill(aNames);
    else
        m_pKeys = newKeysCollection(aNames);
}

void OTableHelper::refreshIndexes()
{
    // A descriptor has nothing to read: what was appended to it stays.
    if (isNew() && m_pIndexes)
        return;
    std::vector<rtl::OUString> aNames;
    if (!isNew() && m_xMetaData.is())
    {
        orv::Reference<qdbc::XResultSet> xResult =
            m_xMetaData->getIndexInfo(getCatalogArgument(), m_SchemaName, m_Name, false, false);
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
        if (xRow.is())
        {
            while (xResult->next())
            {
                const rtl::OUString aQualifier = stringCell(xRow, 5);
                const rtl::OUString aIndex = stringCell(xRow, 6);
                // Rows of table statistics name no index.
                if (aIndex.isEmpty())
                    continue;
                addUnique(aNames, aQualifier.isEmpty() ? aIndex : aQualifier + u"." + aIndex,
                          *this);
            }
        }
        disposeMetaResult(xResult);
    }
    if (m_pIndexes)
        m_pIndexes->reFill(aNames);
    else
        m_pIndexes = newIndexesCollection(aNames);
}

void OTableHelper::addKey(const rtl::OUString& rName,
                          const std::shared_ptr<qdbcx::KeyProperties>& rKeyProps)
{
    osl::MutexGuard aGuard(m_aMutex);
    for (auto& r : m_aKeys)
        if (namesEqual(r.first, rName))
        {
            r.second = rKeyProps;
            return;
        }
    m_aKeys.emplace_back(rName, rKeyProps);
}

std::shared_ptr<qdbcx::KeyProperties>
OTableHelper::getKeyProperties(const rtl::OUString& rName) const
{
    for (const auto& r : m_aKeys)
        if (namesEqual(r.first, rName))
            return r.second;
    return nullptr;
}

void OTableHelper::removeKey(const rtl::OUString& rName)
{
    osl::MutexGuard aGuard(m_aMutex);
    for (auto it = m_aKeys.begin(); it != m_aKeys.end(); ++it)
        if (namesEqual(it->first, rName))
        {
            m_aKeys.erase(it);
            return;
        }
}

void OTableHelper::rename(const rtl::OUString& rNewName)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkDisposed("OTableHelper");
    rtl::OUString aCatalog, aSchema, aTable;
    dbtools::qualifiedNameComponents(m_xMetaData, rNewName, aCatalog, aSchema, aTable,
                                     dbtools::EComposeRule::eInDataManipulation);
    if (!isNew())
    {
        const rtl::OUString aOldEntry =
            dbtools::composeTableName(m_xMetaData, m_CatalogName, m_SchemaName, m_Name, false,
                                      dbtools::EComposeRule::eInDataManipulation);
        qdbcx::OCollection* pTables = getTables();
        if (pTables && pTables->hasByName(rNewName) && !namesEqual(aOldEntry, rNewName))
        {
            container::ElementExistException aError;
            aError.Message = u"A table named \"" + rNewName + u"\" already exists.";
            aError.Context = static_cast<qdbcxapi::XRename*>(this);
            throw aError;
        }
        executeStatement(getRenameStart() +
                         getComposedName(dbtools::EComposeRule::eInDataManipulation) + u" TO " +
                         dbtools::composeTableName(m_xMetaData, aCatalog, aSchema, aTable, true,
                                                   dbtools::EComposeRule::eInDataManipulation));
        if (pTables)
            pTables->renameObject(aOldEntry, rNewName);
    }
    m_CatalogName = aCatalog;
    m_SchemaName = aSchema;
    m_Name = aTable;
}

} // namespace connectivity
