// The columns, keys and indexes of an Adabas table, read from the catalog and changed by
// statements.
#include <adabas/AdabasTableParts.hxx>

#include <adabas/AdabasHelpers.hxx>

#include <cppo/exception.hxx>
#include <dbcommon/dbexception.hxx>
#include <dbcommon/ddlstatements.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/propertymap.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbcx/KeyType.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <osl/mutex.hxx>
#include <rtl/ustrbuf.hxx>

namespace connectivity::adabas
{

namespace KeyType = com::tav::quor::qdbcx::KeyType;
using dbtools::OPropertyMap;
using dbtools::quoteName;

namespace
{

// Serves the column and index statements below; OKeys::appendObject composes its table name
// through dbtools instead.
rtl::OUString quotedTable(const rtl::OUString& rQuote, OAdabasTable* pTable)
{
    return quotedQualified(rQuote, pTable->getSchema(), pTable->getTableName());
}

/** Splits an index name "QUALIFIER.NAME" at its first dot. */
void splitIndexName(const rtl::OUString& rName, rtl::OUString& rQualifier, rtl::OUString& rIndex)
{
    splitQualifiedName(rName, rQualifier, rIndex);
}

} // namespace

// ---- columns

OColumns::OColumns(OAdabasTable* pTable, osl::Mutex& rMutex,
                   const std::vector<rtl::OUString>& rNames)
    : OCollection(*pTable, true, rMutex, rNames, false, true), m_pTable(pTable)
{
}

void OColumns::impl_refresh()
{
    m_pTable->refreshColumns();
}

// Builds one column from two catalog reads: the metadata row gives type, precision and the rest,
// and a query on DOMAIN.COLUMNS decides whether the column is auto-increment. Returns an empty
// reference when the server has no column of exactly this name.
qdbcx::ObjectType OColumns::createObject(const rtl::OUString& rName)
{
    const rtl::OUString aSchema = m_pTable->getSchema();
    const rtl::OUString aTable = m_pTable->getTableName();
    orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_pTable->getMetaData();
    orv::Reference<qdbc::XResultSet> xResult =
        xMeta->getColumns(orv::Any(), aSchema, aTable, rName);
    qdbcx::ObjectType xRet;
    if (!xResult.is())
        return xRet;
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
    while (xResult->next())
    {
        // The name was passed as a search pattern, so the server may send other columns too; a
        // request for A_B can also match AXB. Comparing again keeps just the exact one.
        if (xRow->getString(4) != rName)
            continue;
        sal_Int32 nType = xRow->getInt(5);
        rtl::OUString aTypeName = xRow->getString(6);
        const sal_Int32 nPrecision = xRow->getInt(7);
        // The type and type name are passed on for adjustment before the column object is built
        // from them, so this call has to stay ahead of the constructor below.
        adjustAdabasColumnType(nType, aTypeName);

        bool bAutoIncrement = false;
        // A column named DEFAULT, any table in schema DOMAIN and any table named COLUMNS skip the
        // lookup and keep bAutoIncrement false. The query below itself reads the DEFAULT column of
        // DOMAIN.COLUMNS.
        if (rName != u"DEFAULT" && aSchema != u"DOMAIN" && aTable != u"COLUMNS")
        {
            try
            {
                orv::Reference<qdbc::XStatement> xStatement =
                    xMeta->getConnection()->createStatement();
                // DEFAULT is a keyword, so the column has to be quoted in the select list. The
                // schema, table and column names are compared as values here, which is why they go
                // in as literals and not as quoted identifiers.
                orv::Reference<qdbc::XResultSet> xDefault = xStatement->executeQuery(
                    u"SELECT \"DEFAULT\" FROM DOMAIN.COLUMNS WHERE OWNER = " +
                    quoteLiteral(aSchema) + u" AND TABLENAME = " + quoteLiteral(aTable) +
                    u" AND COLUMNNAME = " + quoteLiteral(rName));
                orv::Reference<qdbc::XRow> xDefaultRow(xDefault, orv::QUERY);
                // A default of exactly DEFAULT STAMP marks the column as auto-increment; any other
                // default, or no row at all, leaves it an ordinary column.
                if (xDefault.is() && xDefault->next())
                    bAutoIncrement = xDefaultRow->getString(1) == u"DEFAULT STAMP";
                disposeComponent(xStatement);
            }
            catch (const qdbc::SQLException&)
            {
                // A server without the catalog view of defaults has no auto-increment columns.
                cppo::logDroppedException();
            }
        }
        xRet = new qdbcx::OColumn(rName, aTypeName, xRow->getString(13), rtl::OUString(),
                                  xRow->getInt(11), nPrecision, xRow->getInt(9), nType,
                                  bAutoIncrement, false, false, true);
        // Column names are unique within a table, so the first exact match ends the search.
        break;
    }
    disposeComponent(xResult);
    return xRet;
}

orv::Reference<beans::XPropertySet> OColumns::createDescriptor()
{
    return new qdbcx::OColumn(true);
}

// Adds a column in two statements, ALTER TABLE ... ADD for name and type and then a second ALTER
// for nullability, bracketed as a sub-transaction so that a failure of the second can take back
// the first. For a table that does not exist on the server yet, the descriptor is just copied and
// no SQL runs.
qdbcx::ObjectType OColumns::appendObject(const rtl::OUString& rName,
                                         const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    if (m_pTable->isNew())
        return cloneDescriptor(xDescriptor);
    osl::MutexGuard aGuard(m_rMutex);
    const rtl::OUString aQuote = m_pTable->getQuote();
    m_pTable->beginSubTransaction();
    try
    {
        const rtl::OUString aColumn = getStringProperty(xDescriptor, dbtools::PROPERTY_ID_NAME);
        executeOnNewStatement(m_pTable->getConnection(),
                              u"ALTER TABLE " + quotedTable(aQuote, m_pTable) + u" ADD (" +
                                  quoteName(aQuote, aColumn) + u" " +
                                  buildColumnTypeText(xDescriptor) + u" )");
        // Comes after the ADD because it alters the column by name, and the column has to exist by
        // then.
        m_pTable->changeColumnNullability(
            getIntProperty(xDescriptor, dbtools::PROPERTY_ID_ISNULLABLE), aColumn);
    }
    catch (...)
    {
        // The rollback logs and drops its own SQL errors, so the exception rethrown next is the
        // one that stopped the change.
        m_pTable->rollbackSubTransaction();
        throw;
    }
    m_pTable->endSubTransaction();
    // The column is read back from the catalog instead of being copied from the descriptor, so the
    // object shows what the server actually stored.
    return createObject(rName);
}

// The column is found by name alone and the position is ignored. A new table has no column on the
// server, so there is nothing to send.
void OColumns::dropObject(sal_Int32, const rtl::OUString& rName)
{
    if (m_pTable->isNew())
        return;
    const rtl::OUString aQuote = m_pTable->getQuote();
    executeOnNewStatement(m_pTable->getConnection(), u"ALTER TABLE " +
                                                         quotedTable(aQuote, m_pTable) + u" DROP " +
                                                         quoteName(aQuote, rName));
}

// ---- keys

OKeys::OKeys(OAdabasTable* pTable, osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames)
    : OKeysHelper(pTable, rMutex, rNames), m_pTable(pTable)
{
}

rtl::OUString OKeys::getDropForeignKey() const
{
    return rtl::OUString(u" DROP FOREIGN KEY ");
}

// Adds a primary or foreign key to an existing table, registers its properties with the table and
// has the helper build the key object. Other key types, a key without columns and a foreign key
// without related columns end in an SQL exception before anything is sent.
qdbcx::ObjectType OKeys::appendObject(const rtl::OUString& rName,
                                      const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    // The copy of a key descriptor takes its columns with it.
    if (m_pTable->isNew())
        return cloneDescriptor(xDescriptor);
    const sal_Int32 nType = getIntProperty(xDescriptor, dbtools::PROPERTY_ID_TYPE);
    const rtl::OUString aQuote = m_pTable->getQuote();
    orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_pTable->getConnection()->getMetaData();
    rtl::OUStringBuffer aSql(u"ALTER TABLE ");
    aSql.append(dbtools::composeTableName(
        xMeta, orv::Reference<beans::XPropertySet>(static_cast<beans::XPropertySet*>(m_pTable)),
        dbtools::EComposeRule::eInTableDefinitions, false, false, true));
    // Both openings end with the bracket that appendKeyColumns expects to find already written and
    // closes itself. A foreign key on column A thus becomes ALTER TABLE ... FOREIGN KEY ("A")
    // followed by the REFERENCES part.
    if (nType == KeyType::PRIMARY)
        aSql.append(u" ALTER PRIMARY KEY (");
    else if (nType == KeyType::FOREIGN)
        aSql.append(u" FOREIGN KEY (");
    else
        throwEmptySQLException();
    if (!appendKeyColumns(aSql, aQuote, xDescriptor, dbtools::PROPERTY_ID_NAME))
        throwEmptySQLException();
    // These keep their initial values for a primary key: delete rule 0 and an empty referenced
    // table are what gets registered for it further down.
    sal_Int32 nDeleteRule = 0;
    rtl::OUString aReferenced;
    if (nType == KeyType::FOREIGN)
    {
        nDeleteRule = getIntProperty(xDescriptor, dbtools::PROPERTY_ID_DELETERULE);
        aReferenced = getStringProperty(xDescriptor, dbtools::PROPERTY_ID_REFERENCEDTABLE);
        if (!appendForeignKeyReference(aSql, aQuote, xDescriptor))
            throwEmptySQLException();
    }
    executeOnNewStatement(m_pTable->getConnection(), aSql.makeStringAndClear());

    // A primary key keeps the name it was given, and so does a foreign key when the search below
    // finds no unknown name.
    rtl::OUString aKeyName = rName;
    if (nType == KeyType::FOREIGN)
    {
        // The server names the constraint: take the first imported key not known here yet.
        orv::Reference<beans::XPropertySet> xTable(static_cast<beans::XPropertySet*>(m_pTable));
        orv::Reference<qdbc::XResultSet> xResult = m_pTable->getMetaData()->getImportedKeys(
            xTable->getPropertyValue(propertyName(dbtools::PROPERTY_ID_CATALOGNAME)),
            getStringProperty(xTable, dbtools::PROPERTY_ID_SCHEMANAME),
            getStringProperty(xTable, dbtools::PROPERTY_ID_NAME));
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
        while (xResult.is() && xResult->next())
        {
            const rtl::OUString aName = xRow->getString(12);
            // Works only while this collection lists the foreign keys that existed before the
            // statement. With FK1 and FK2 known and the server reporting FK1, FK2 and FK3, the new
            // key is FK3.
            if (!hasByName(aName))
            {
                aKeyName = aName;
                // The caller's descriptor is given the server's name as well, so that it agrees
                // with the key registered below.
                xDescriptor->setPropertyValue(propertyName(dbtools::PROPERTY_ID_NAME),
                                              orv::Any(aName));
                break;
            }
        }
        disposeComponent(xResult);
    }
    // Registered under the final name before createObject is asked for that same name.
    m_pTable->addKey(aKeyName,
                     std::make_shared<qdbcx::KeyProperties>(aReferenced, nType, 0, nDeleteRule));
    return OKeysHelper::createObject(aKeyName);
}

// ---- indexes

OAdabasIndex::OAdabasIndex(OAdabasTable* pTable) : qdbcx::OIndex(true), m_pTable(pTable) {}

// The table pointer is set in the initialiser list, ahead of the body, because refreshColumns
// returns at once while it is null.
OAdabasIndex::OAdabasIndex(OAdabasTable* pTable, const rtl::OUString& rName,
                           const rtl::OUString& rQualifier, bool bUnique, bool bPrimaryKeyIndex,
                           bool bClustered)
    : qdbcx::OIndex(rName, rQualifier, bUnique, bPrimaryKeyIndex, bClustered, true),
      m_pTable(pTable)
{
    refreshColumns();
}

// Collects the column names of this index by reading the index rows of the whole table and keeping
// those with its name. A new index has no rows on the server and gets an empty collection.
void OAdabasIndex::refreshColumns()
{
    if (!m_pTable)
        return;
    std::vector<rtl::OUString> aNames;
    if (!isNew())
    {
        // The first false asks for all indexes and not just the unique ones; passing true would
        // hide the columns of a non-unique index.
        orv::Reference<qdbc::XResultSet> xResult = m_pTable->getMetaData()->getIndexInfo(
            orv::Any(), m_pTable->getSchema(), m_pTable->getTableName(), false, false);
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
        while (xResult.is() && xResult->next())
        {
            if (xRow->getString(6) != m_Name)
                continue;
            rtl::OUString aColumn = xRow->getString(9);
            // wasNull refers to the value read last, so no other getter may come between it and
            // getString(9).
            if (!xRow->wasNull())
                aNames.push_back(aColumn);
        }
        disposeComponent(xResult);
    }
    // An existing collection is refilled in place, so whoever already holds it sees the new names.
    if (m_pColumns)
        m_pColumns->reFill(aNames);
    else
        m_pColumns = std::make_unique<OIndexColumns>(this, m_aMutex, aNames);
}

OIndexes::OIndexes(OAdabasTable* pTable, osl::Mutex& rMutex,
                   const std::vector<rtl::OUString>& rNames)
    : OCollection(*pTable, true, rMutex, rNames, false, true), m_pTable(pTable)
{
}

void OIndexes::impl_refresh()
{
    m_pTable->refreshIndexes();
}

// Looks the index up among all index rows of the table. An index over several columns has one row
// for each, but the first match is enough, since the OAdabasIndex constructor reads the columns
// with a query of its own.
qdbcx::ObjectType OIndexes::createObject(const rtl::OUString& rName)
{
    rtl::OUString aQualifier, aIndex;
    splitIndexName(rName, aQualifier, aIndex);
    orv::Reference<qdbc::XResultSet> xResult = m_pTable->getMetaData()->getIndexInfo(
        orv::Any(), m_pTable->getSchema(), m_pTable->getTableName(), false, false);
    qdbcx::ObjectType xRet;
    if (!xResult.is())
        return xRet;
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
    while (xResult->next())
    {
        // Column 4 tells whether the index is non-unique, hence the negation.
        const bool bUnique = !xRow->getBoolean(4);
        // Without a qualifier in the requested name, the index name alone decides; with "Q.IX",
        // both Q and IX have to match.
        if ((aQualifier.isEmpty() || xRow->getString(5) == aQualifier) &&
            xRow->getString(6) == aIndex)
        {
            xRet = new OAdabasIndex(m_pTable, aIndex, aQualifier, bUnique,
                                    aIndex == u"SYSPRIMARYKEYINDEX", xRow->getShort(7) == 1);
            break;
        }
    }
    disposeComponent(xResult);
    return xRet;
}

orv::Reference<beans::XPropertySet> OIndexes::createDescriptor()
{
    return new OAdabasIndex(m_pTable);
}

// Creates the index on the server and reads it back. Unlike columns and keys, an index cannot be
// collected on a table that is still new, so that case throws instead of copying the descriptor.
// With a name, the statement lists any number of columns with their direction; without one, it
// names a single column directly.
qdbcx::ObjectType OIndexes::appendObject(const rtl::OUString& rName,
                                         const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    if (m_pTable->isNew())
        dbtools::throwFunctionSequenceException(self());
    const rtl::OUString aQuote = m_pTable->getQuote();
    rtl::OUStringBuffer aSql(u"CREATE ");
    if (getBoolProperty(xDescriptor, dbtools::PROPERTY_ID_ISUNIQUE))
        aSql.append(u"UNIQUE ");
    aSql.append(u"INDEX ");

    orv::Reference<qdbcxapi::XColumnsSupplier> xSupplier(xDescriptor, orv::QUERY);
    orv::Reference<container::XIndexAccess> xColumns(xSupplier->getColumns(), orv::QUERY);
    const sal_Int32 nColumns = xColumns.is() ? xColumns->getCount() : 0;
    if (!rName.isEmpty())
    {
        // The named form needs at least one column: the closing step below overwrites the last
        // character, which has to be a comma.
        if (nColumns == 0)
            throwEmptySQLException();
        aSql.append(quoteName(aQuote, rName) + u" ON " + quotedTable(aQuote, m_pTable) + u" ( ");
        for (sal_Int32 i = 0; i < nColumns; ++i)
        {
            orv::Reference<beans::XPropertySet> xColumn(xColumns->getByIndex(i), orv::QUERY);
            aSql.append(quoteName(aQuote, getStringProperty(xColumn, dbtools::PROPERTY_ID_NAME)));
            aSql.append(getBoolProperty(xColumn, dbtools::PROPERTY_ID_ISASCENDING) ? u" ASC"
                                                                                   : u" DESC");
            aSql.append(u',');
        }
        // The comma after the last column turns into the closing bracket: ( "A" ASC,"B" DESC,
        // becomes ( "A" ASC,"B" DESC).
        aSql.setCharAt(aSql.getLength() - 1, u')');
    }
    else
    {
        // The unnamed form has room for exactly one column, written as table.column after CREATE
        // INDEX, and carries no direction.
        if (nColumns != 1)
            throwEmptySQLException();
        orv::Reference<beans::XPropertySet> xColumn(xColumns->getByIndex(0), orv::QUERY);
        aSql.append(quotedTable(aQuote, m_pTable) + u"." +
                    quoteName(aQuote, getStringProperty(xColumn, dbtools::PROPERTY_ID_NAME)));
    }
    executeOnNewStatement(m_pTable->getConnection(), aSql.makeStringAndClear());
    return createObject(rName);
}

// Undoes the split name into DROP INDEX "Q"."IX" ON the table; the qualifier and its dot are left
// out when the name has none.
void OIndexes::dropObject(sal_Int32, const rtl::OUString& rName)
{
    if (m_pTable->isNew())
        return;
    rtl::OUString aQualifier, aIndex;
    splitIndexName(rName, aQualifier, aIndex);
    const rtl::OUString aQuote = m_pTable->getQuote();
    rtl::OUStringBuffer aSql(u"DROP INDEX ");
    if (!aQualifier.isEmpty())
        aSql.append(quoteName(aQuote, aQualifier) + u".");
    aSql.append(quoteName(aQuote, aIndex) + u" ON " + quotedTable(aQuote, m_pTable));
    executeOnNewStatement(m_pTable->getConnection(), aSql.makeStringAndClear());
}

// ---- index columns

OIndexColumns::OIndexColumns(OAdabasIndex* pIndex, osl::Mutex& rMutex,
                             const std::vector<rtl::OUString>& rNames)
    : OCollection(*pIndex, true, rMutex, rNames, false, true), m_pIndex(pIndex)
{
}

void OIndexColumns::impl_refresh()
{
    m_pIndex->refreshColumns();
}

// Combines two metadata reads, since the index rows hold the sort direction but the type,
// precision and the like come from the table's column rows. Returns an empty reference if the
// table has no column of this name.
qdbcx::ObjectType OIndexColumns::createObject(const rtl::OUString& rName)
{
    OAdabasTable* pTable = m_pIndex->getTable();
    orv::Reference<qdbc::XDatabaseMetaData> xMeta = pTable->getConnection()->getMetaData();
    const rtl::OUString aSchema = pTable->getSchema();
    const rtl::OUString aTable = pTable->getTableName();

    // Ascending stays in force when no index row names the column; of the values in column 10,
    // just D switches it off.
    bool bAscending = true;
    orv::Reference<qdbc::XResultSet> xResult =
        xMeta->getIndexInfo(orv::Any(), aSchema, aTable, false, false);
    if (xResult.is())
    {
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
        while (xResult->next())
            if (xRow->getString(9) == rName)
                bAscending = xRow->getString(10) != u"D";
        disposeComponent(xResult);
    }

    qdbcx::ObjectType xRet;
    xResult = xMeta->getColumns(orv::Any(), aSchema, aTable, rName);
    if (xResult.is())
    {
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
        while (xResult->next())
        {
            // As in OColumns::createObject, the name acts as a pattern, so rows of other columns
            // have to be passed over.
            if (xRow->getString(4) != rName)
                continue;
            sal_Int32 nType = xRow->getInt(5);
            rtl::OUString aTypeName = xRow->getString(6);
            const sal_Int32 nPrecision = xRow->getInt(7);
            adjustAdabasColumnType(nType, aTypeName);
            xRet =
                new qdbcx::OIndexColumn(bAscending, rName, aTypeName, xRow->getString(13),
                                        xRow->getInt(11), nPrecision, xRow->getInt(9), nType, true);
            break;
        }
        disposeComponent(xResult);
    }
    return xRet;
}

orv::Reference<beans::XPropertySet> OIndexColumns::createDescriptor()
{
    return new qdbcx::OIndexColumn(true);
}

// Runs no SQL: the columns become part of the server's index when OIndexes::appendObject reads
// them from the index descriptor and writes them into CREATE INDEX.
qdbcx::ObjectType
OIndexColumns::appendObject(const rtl::OUString&,
                            const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    return cloneDescriptor(xDescriptor);
}

} // namespace connectivity::adabas
