// The column, key and index collections of a table, read from the metadata and changed through the
// database.
#include <dbcommon/tablecollections.hxx>

#include <dbcommon/ddlstatements.hxx>
#include <dbcommon/dbexception.hxx>

#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/IndexType.hxx>
#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbcx/KeyType.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>

namespace connectivity
{

namespace
{

// Asks the object for XComponent first, so an object that cannot be disposed is left as it is.
void disposeComponent(const orv::Reference<orv::XInterface>& xObject)
{
    orv::Reference<lang::XComponent> xComponent(xObject, orv::QUERY);
    if (xComponent.is())
        xComponent->dispose();
}

rtl::OUString cell(const orv::Reference<qdbc::XRow>& xRow, sal_Int32 nColumn)
{
    // The value must be read before wasNull is called, because wasNull reports on the column read
    // last. A database NULL comes back as an empty string, so callers treat NULL and empty alike.
    rtl::OUString aValue = xRow->getString(nColumn);
    return xRow->wasNull() ? rtl::OUString() : aValue;
}

// An empty set or a set without the property gives the default. Callers can therefore pass on the
// result of tableColumn without testing whether the column was found.
template <class T>
T property(const orv::Reference<beans::XPropertySet>& xSet, const char16_t* pName, T aDefault)
{
    T aValue = aDefault;
    if (xSet.is() && xSet->getPropertySetInfo()->hasPropertyByName(pName))
        xSet->getPropertyValue(pName) >>= aValue;
    return aValue;
}

// The table's column of that name, or empty.
orv::Reference<beans::XPropertySet> tableColumn(OTableHelper* pTable, const rtl::OUString& rName)
{
    orv::Reference<container::XNameAccess> xColumns = pTable->getColumns();
    if (!xColumns.is() || !xColumns->hasByName(rName))
        return {};
    return orv::Reference<beans::XPropertySet>(xColumns->getByName(rName), orv::QUERY);
}

// An object without columns gives an empty vector. Entries that are no property sets are skipped,
// so the vector can be shorter than the collection.
std::vector<orv::Reference<beans::XPropertySet>>
descriptorColumns(const orv::Reference<beans::XPropertySet>& xObject)
{
    std::vector<orv::Reference<beans::XPropertySet>> aResult;
    orv::Reference<qdbcxapi::XColumnsSupplier> xSupplier(xObject, orv::QUERY);
    if (!xSupplier.is())
        return aResult;
    orv::Reference<container::XIndexAccess> xColumns(xSupplier->getColumns(), orv::QUERY);
    if (!xColumns.is())
        return aResult;
    for (sal_Int32 i = 0; i < xColumns->getCount(); ++i)
    {
        orv::Reference<beans::XPropertySet> xColumn(xColumns->getByIndex(i), orv::QUERY);
        if (xColumn.is())
            aResult.push_back(xColumn);
    }
    return aResult;
}

// The text ends with the table name and without a blank, so whatever a caller appends has to begin
// with one, as in " ADD " or " DROP ".
rtl::OUString alterTable(OTableHelper* pTable)
{
    return u"ALTER TABLE " + pTable->getComposedName(dbtools::EComposeRule::eInTableDefinitions);
}

// The rows of the table's index information that belong to one index ("qualifier.index").
template <class F> void forIndexRows(OTableHelper* pTable, const rtl::OUString& rIndex, F aRow)
{
    orv::Reference<qdbc::XDatabaseMetaData> xMeta = pTable->getMetaData();
    if (!xMeta.is())
        return;
    // The first flag asks for all indexes and not just the unique ones, the second for exact
    // instead of approximate information. One row describes one column of an index, so an index
    // over three columns calls aRow three times.
    orv::Reference<qdbc::XResultSet> xResult = xMeta->getIndexInfo(
        pTable->getCatalogArgument(), pTable->getSchema(), pTable->getTableName(), false, false);
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
    if (xRow.is())
    {
        while (xResult->next())
        {
            const rtl::OUString aQualifier = cell(xRow, 5);
            const rtl::OUString aIndex = cell(xRow, 6);
            // Rows without an index name, such as statistics about the table itself, belong to no
            // index.
            if (aIndex.isEmpty())
                continue;
            // This builds the name in the form that callers pass: qualifier "main" and index "ix"
            // are compared as "main.ix", and without a qualifier as plain "ix". The callback gets
            // the two parts separately.
            const rtl::OUString aName = aQualifier.isEmpty() ? aIndex : aQualifier + u"." + aIndex;
            if (pTable->namesEqual(aName, rIndex))
                aRow(xRow, aQualifier, aIndex);
        }
    }
    disposeComponent(xResult);
}

// The columns of an existing key or index: made from the table's columns on access.
class OSubColumns : public qdbcx::OCollection
{
public:
    using Factory = std::function<qdbcx::ObjectType(const rtl::OUString&)>;
    using DescriptorFactory = std::function<orv::Reference<beans::XPropertySet>()>;
    OSubColumns(cppo::OWeakObject& rParent, bool bCase, osl::Mutex& rMutex,
                const std::vector<rtl::OUString>& rNames, Factory aFactory,
                DescriptorFactory aDescriptorFactory)
        : OCollection(rParent, bCase, rMutex, rNames), m_aFactory(std::move(aFactory)),
          m_aDescriptorFactory(std::move(aDescriptorFactory))
    {
    }

protected:
    // There is nothing to read again: the names were fixed in the constructor, and the owning key
    // or index builds a new collection in its refreshColumns.
    void impl_refresh() override {}
    qdbcx::ObjectType createObject(const rtl::OUString& rName) override
    {
        return m_aFactory(rName);
    }
    orv::Reference<beans::XPropertySet> createDescriptor() override
    {
        return m_aDescriptorFactory();
    }

private:
    // These run whenever a column is first needed, long after the method that made them has
    // returned, so they must not refer to its local variables.
    Factory m_aFactory;
    DescriptorFactory m_aDescriptorFactory;
};

} // namespace

// ---- OColumnsHelper

OColumnsHelper::OColumnsHelper(cppo::OWeakObject& rParent, bool bCaseSensitive, osl::Mutex& rMutex,
                               const std::vector<rtl::OUString>& rNames, bool bUseHardRef)
    : OCollection(rParent, bCaseSensitive, rMutex, rNames, false, bUseHardRef)
{
}

void OColumnsHelper::impl_refresh()
{
    // The stored flags may describe columns that have changed, so the next columnInformation call
    // has to ask the database again.
    m_bColumnInformationRead = false;
    if (m_pTable)
        m_pTable->refreshColumns();
}

// Supplies the auto-increment and currency flags, which createObject does not take from its
// metadata row. The first call reads them for all columns of the table at once and later calls
// search the stored list. The returned pointer points into that list, so it must not be kept
// across a refresh. An unknown name gives null.
const OColumnsHelper::ColumnInformation*
OColumnsHelper::columnInformation(const rtl::OUString& rName)
{
    if (!m_bColumnInformationRead)
    {
        // Set before the query is tried, so that a failure is remembered as well. Otherwise a
        // table with 50 columns that cannot be queried would send 50 failing statements.
        m_bColumnInformationRead = true;
        m_aColumnInformation.clear();
        orv::Reference<qdbc::XConnection> xConnection = m_pTable->getConnection();
        try
        {
            orv::Reference<qdbc::XStatement> xStatement = xConnection.is()
                                                              ? xConnection->createStatement()
                                                              : orv::Reference<qdbc::XStatement>();
            if (xStatement.is())
            {
                // Disposes the statement at the end of the block, also when the query or the
                // metadata throws. It holds a reference and must stay declared after xStatement.
                struct Disposer
                {
                    orv::Reference<qdbc::XStatement>& r;
                    ~Disposer() { disposeComponent(r); }
                } aDisposer{xStatement};
                // The condition is never true, so the database describes the columns without
                // sending any row.
                orv::Reference<qdbc::XResultSet> xResult = xStatement->executeQuery(
                    u"SELECT * FROM " +
                    m_pTable->getComposedName(dbtools::EComposeRule::eInDataManipulation) +
                    u" WHERE 0 = 1");
                orv::Reference<qdbc::XResultSetMetaDataSupplier> xSupplier(xResult, orv::QUERY);
                orv::Reference<qdbc::XResultSetMetaData> xMeta =
                    xSupplier.is() ? xSupplier->getMetaData()
                                   : orv::Reference<qdbc::XResultSetMetaData>();
                if (xMeta.is())
                    for (sal_Int32 i = 1, n = xMeta->getColumnCount(); i <= n; ++i)
                        m_aColumnInformation.push_back({xMeta->getColumnName(i),
                                                        xMeta->isAutoIncrement(i),
                                                        xMeta->isCurrency(i)});
                // The result is closed while its statement still exists; aDisposer ends the
                // statement after that.
                orv::Reference<qdbc::XCloseable> xClose(xResult, orv::QUERY);
                if (xClose.is())
                    xClose->close();
            }
        }
        catch (const orv::Exception&)
        {
            // A table the database does not let us query keeps both flags off.
            m_aColumnInformation.clear();
        }
    }
    for (const ColumnInformation& r : m_aColumnInformation)
        if (namesEqual(r.aName, rName))
            return &r;
    return nullptr;
}

// Reads one column from the metadata and builds its object. Without a table, without metadata or
// without a matching row the result is an empty reference.
qdbcx::ObjectType OColumnsHelper::createObject(const rtl::OUString& rName)
{
    if (!m_pTable)
        return {};
    orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_pTable->getMetaData();
    if (!xMeta.is())
        return {};
    // The name is also a pattern: rows are compared with it exactly.
    orv::Reference<qdbc::XResultSet> xResult = xMeta->getColumns(
        m_pTable->getCatalogArgument(), m_pTable->getSchema(), m_pTable->getTableName(), rName);
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
    qdbcx::ObjectType xColumn;
    if (xRow.is())
    {
        // The loop ends at the first row whose name matches, because xColumn is set then.
        while (!xColumn.is() && xResult->next())
        {
            // Read once: a driver may give a column of its row only at the first read (ODBC's
            // SQLGetData), which left the column without its name.
            const rtl::OUString aName = cell(xRow, 4);
            // An underscore in a pattern stands for any one character: asking for A_B can also
            // return a row for AXB, which is skipped here.
            if (!namesEqual(aName, rName))
                continue;
            // The cells are read once each and from left to right, which also suits drivers that
            // cannot go back within a row.
            const sal_Int32 nType = xRow->getInt(5);
            const rtl::OUString aTypeName = cell(xRow, 6);
            const sal_Int32 nPrecision = xRow->getInt(7);
            const sal_Int32 nScale = xRow->getInt(9);
            const sal_Int32 nNullable = xRow->getInt(11);
            const rtl::OUString aDescription = cell(xRow, 12);
            const rtl::OUString aDefault = cell(xRow, 13);
            // This may send a statement of its own, so it comes after the last cell of the row has
            // been read. A null result leaves both flags false.
            const ColumnInformation* pInfo = columnInformation(rName);
            xColumn = new qdbcx::OColumn(
                aName, aTypeName, aDefault, aDescription, nNullable, nPrecision, nScale, nType,
                pInfo && pInfo->bAutoIncrement, false, pInfo && pInfo->bCurrency, isCaseSensitive(),
                m_pTable->m_CatalogName, m_pTable->getSchema(), m_pTable->getTableName());
        }
    }
    disposeComponent(xResult);
    return xColumn;
}

// The descriptor starts out empty and shares the collection's case rule; the caller fills it in
// and passes it to the append.
orv::Reference<beans::XPropertySet> OColumnsHelper::createDescriptor()
{
    return new qdbcx::OColumn(isCaseSensitive());
}

qdbcx::ObjectType
OColumnsHelper::appendObject(const rtl::OUString& rName,
                             const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    // A table that is not yet in the database cannot be altered, so the column is just cloned into
    // the collection. For an existing table the column is added by statement and then read back,
    // so the returned object shows what the database made of it.
    if (!m_pTable || m_pTable->isNew())
        return cloneDescriptor(xDescriptor);
    m_pTable->executeStatement(alterTable(m_pTable) + u" ADD " +
                               dbtools::createStandardColumnPart(xDescriptor,
                                                                 m_pTable->getConnection(),
                                                                 m_pTable->getTypeCreatePattern()));
    // The stored list was read before the column existed. Without this reset, createObject would
    // not find the new column there and would report both flags as false.
    m_bColumnInformationRead = false;
    return createObject(rName);
}

void OColumnsHelper::dropObject(sal_Int32, const rtl::OUString& rName)
{
    if (!m_pTable || m_pTable->isNew())
        return;
    // For a column c of table t, with double quotes as the quote character, this sends ALTER TABLE
    // "t" DROP "c".
    m_pTable->executeStatement(alterTable(m_pTable) + u" DROP " +
                               dbtools::quoteName(m_pTable->getQuote(), rName));
}

// ---- OKeysHelper

OKeysHelper::OKeysHelper(OTableHelper* pTable, osl::Mutex& rMutex,
                         const std::vector<rtl::OUString>& rNames)
    : OCollection(*pTable, pTable->isCaseSensitive(), rMutex, rNames), m_pTable(pTable)
{
}

void OKeysHelper::cloneDescriptorColumns(const orv::Reference<beans::XPropertySet>& xSource,
                                         const orv::Reference<beans::XPropertySet>& xDest)
{
    qdbcx::ODescriptor::copySubCollections(xSource, xDest);
}

void OKeysHelper::impl_refresh()
{
    m_pTable->refreshKeys();
}

// Builds the key from the properties the table holds under this name and does not ask the database
// itself. A name the table does not know gives an empty reference, so a new key has to be added to
// the table before this is called.
qdbcx::ObjectType OKeysHelper::createObject(const rtl::OUString& rName)
{
    std::shared_ptr<qdbcx::KeyProperties> pProps = m_pTable->getKeyProperties(rName);
    if (!pProps)
        return {};
    return new OTableKeyHelper(m_pTable, rName, *pProps);
}

orv::Reference<beans::XPropertySet> OKeysHelper::createDescriptor()
{
    return new qdbcx::OKey(isCaseSensitive());
}

rtl::OUString OKeysHelper::getDropForeignKey() const
{
    // The blanks at both ends are needed: dropObject puts this directly between the table name and
    // the quoted key name.
    return rtl::OUString(u" DROP CONSTRAINT ");
}

qdbcx::ObjectType OKeysHelper::appendObject(const rtl::OUString& rName,
                                            const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    // As with columns, a table that is not yet in the database keeps a copy of the descriptor and
    // no statement is sent.
    if (m_pTable->isNew())
    {
        qdbcx::ObjectType xNew = cloneDescriptor(xDescriptor);
        return xNew;
    }
    const sal_Int32 nType = property<sal_Int32>(xDescriptor, u"Type", 0);
    rtl::OUString aSql = alterTable(m_pTable) + u" ADD ";
    // With the name fk1 the text goes on as ADD CONSTRAINT "fk1" and the key clause; without a
    // name the clause follows ADD directly and the database chooses one.
    if (!rName.isEmpty())
        aSql += u"CONSTRAINT " + dbtools::quoteName(m_pTable->getQuote(), rName) + u" ";
    aSql += dbtools::createStandardKeyClause(xDescriptor, m_pTable->getConnection());
    m_pTable->executeStatement(aSql);

    rtl::OUString aName = rName;
    if (aName.isEmpty() && nType == qdbcxapi::KeyType::FOREIGN)
    {
        // The database named the constraint: the first foreign key name not known yet.
        orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_pTable->getMetaData();
        // Runs after the statement, so the new key is already in the list. If the collection knows
        // fk_a and the database reports fk_a and fk_b, then fk_b is taken.
        orv::Reference<qdbc::XResultSet> xResult = xMeta->getImportedKeys(
            m_pTable->getCatalogArgument(), m_pTable->getSchema(), m_pTable->getTableName());
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
        if (xRow.is())
            while (aName.isEmpty() && xResult->next())
            {
                const rtl::OUString aCandidate = cell(xRow, 12);
                if (!aCandidate.isEmpty() && !hasByName(aCandidate))
                    aName = aCandidate;
            }
        disposeComponent(xResult);
    }
    // A key that still has no name gets a substitute, since the table files keys by name: a
    // primary key takes the table's name, any other key the name of the referenced table.
    if (aName.isEmpty())
        aName = nType == qdbcxapi::KeyType::PRIMARY
                    ? m_pTable->getTableName()
                    : property<rtl::OUString>(xDescriptor, u"ReferencedTable", {});

    // The referenced table is recorded for foreign keys and left empty for all others. Rules the
    // descriptor does not have count as 0.
    auto pProps = std::make_shared<qdbcx::KeyProperties>(
        nType == qdbcxapi::KeyType::FOREIGN
            ? property<rtl::OUString>(xDescriptor, u"ReferencedTable", {})
            : rtl::OUString(),
        nType, property<sal_Int32>(xDescriptor, u"UpdateRule", 0),
        property<sal_Int32>(xDescriptor, u"DeleteRule", 0));
    // The order of the descriptor's columns is kept, because it is the column order of the key.
    for (const orv::Reference<beans::XPropertySet>& xColumn : descriptorColumns(xDescriptor))
        pProps->m_aKeyColumnNames.push_back(property<rtl::OUString>(xColumn, u"Name", {}));
    // This must come before createObject, which looks the key up in the table by this name and
    // would otherwise return nothing.
    m_pTable->addKey(aName, pProps);
    return createObject(aName);
}

void OKeysHelper::dropObject(sal_Int32 nIndex, const rtl::OUString& rName)
{
    if (m_pTable->isNew())
        return;
    // The key object is needed for its type, which decides the form of the statement, so it is
    // fetched before anything is dropped.
    qdbcx::ObjectType xKey = getObject(nIndex);
    const sal_Int32 nType = property<sal_Int32>(xKey, u"Type", 0);
    rtl::OUString aSql = alterTable(m_pTable);
    // A table has at most one primary key, so it is dropped without a name. Foreign keys go
    // through getDropForeignKey, and the remaining types are dropped as plain constraints.
    if (nType == qdbcxapi::KeyType::PRIMARY)
        aSql += u" DROP PRIMARY KEY";
    else if (nType == qdbcxapi::KeyType::FOREIGN)
        aSql += getDropForeignKey() + dbtools::quoteName(m_pTable->getQuote(), rName);
    else
        aSql += u" DROP CONSTRAINT " + dbtools::quoteName(m_pTable->getQuote(), rName);
    m_pTable->executeStatement(aSql);
    // The table forgets the key after the statement has run. If the database refuses and
    // executeStatement throws, the key stays known.
    m_pTable->removeKey(rName);
}

// ---- OTableKeyHelper

OTableKeyHelper::OTableKeyHelper(OTableHelper* pTable, const rtl::OUString& rName,
                                 const qdbcx::KeyProperties& rProps)
    : OKey(rName, rProps, pTable->isCaseSensitive()), m_pTable(pTable),
      m_aColumnNames(rProps.m_aKeyColumnNames)
{
}

// Builds a new column collection for the key from the names given at construction. The column
// objects themselves are made later by the factory, one for each name that is asked for.
void OTableKeyHelper::refreshColumns()
{
    OTableHelper* pTable = m_pTable;
    const rtl::OUString aKeyName = m_Name;
    const bool bForeign = m_Type == qdbcxapi::KeyType::FOREIGN;
    const bool bCase = isCaseSensitive();
    // The values are captured as copies, because the factory runs after this method has returned.
    // The table is captured as a plain pointer and must live as long as the collection.
    auto aFactory = [pTable, aKeyName, bForeign,
                     bCase](const rtl::OUString& rName) -> qdbcx::ObjectType
    {
        // This can be empty when the table does not list the column. The key column is still made
        // then, with the defaults below: nullable 1, other numbers 0, texts empty.
        orv::Reference<beans::XPropertySet> xColumn = tableColumn(pTable, rName);
        rtl::OUString aRelated;
        if (bForeign)
        {
            // Finds the column in the other table that this one refers to. Both the column name
            // and the key name have to match, since a column can take part in two foreign keys and
            // would otherwise get the related column of the wrong one.
            orv::Reference<qdbc::XResultSet> xResult = pTable->getMetaData()->getImportedKeys(
                pTable->getCatalogArgument(), pTable->getSchema(), pTable->getTableName());
            orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
            if (xRow.is())
                while (aRelated.isEmpty() && xResult->next())
                    if (pTable->namesEqual(cell(xRow, 8), rName) &&
                        pTable->namesEqual(cell(xRow, 12), aKeyName))
                        aRelated = cell(xRow, 4);
            disposeComponent(xResult);
        }
        return new qdbcx::OKeyColumn(aRelated, rName,
                                     property<rtl::OUString>(xColumn, u"TypeName", {}),
                                     property<rtl::OUString>(xColumn, u"DefaultValue", {}),
                                     property<sal_Int32>(xColumn, u"IsNullable", 1),
                                     property<sal_Int32>(xColumn, u"Precision", 0),
                                     property<sal_Int32>(xColumn, u"Scale", 0),
                                     property<sal_Int32>(xColumn, u"Type", 0), bCase);
    };
    // A new key starts without columns; they are appended to the collection as descriptors.
    std::vector<rtl::OUString> aNames = isNew() ? std::vector<rtl::OUString>() : m_aColumnNames;
    // The assignment destroys the previous collection. The last argument makes an empty key column
    // for callers that want to append one.
    m_pColumns = std::make_unique<OSubColumns>(
        *this, bCase, m_aMutex, aNames, aFactory,
        [bCase] { return orv::Reference<beans::XPropertySet>(new qdbcx::OKeyColumn(bCase)); });
}

// ---- OIndexesHelper

OIndexesHelper::OIndexesHelper(OTableHelper* pTable, osl::Mutex& rMutex,
                               const std::vector<rtl::OUString>& rNames)
    : OCollection(*pTable, pTable->isCaseSensitive(), rMutex, rNames), m_pTable(pTable)
{
}

void OIndexesHelper::impl_refresh()
{
    m_pTable->refreshIndexes();
}

// Collects the index's data from the table's index rows, then compares its name with that of the
// primary key. An index that has no row gives an empty reference.
qdbcx::ObjectType OIndexesHelper::createObject(const rtl::OUString& rName)
{
    bool bFound = false, bUnique = false, bClustered = false;
    rtl::OUString aQualifier, aIndex;
    forIndexRows(m_pTable, rName,
                 [&](const orv::Reference<qdbc::XRow>& xRow, const rtl::OUString& rQualifier,
                     const rtl::OUString& rIndex)
                 {
                     // An index over three columns arrives in three rows that agree on these
                     // values, so the first row is enough and the others are passed over.
                     if (bFound)
                         return;
                     bFound = true;
                     // The fourth cell says whether the index allows duplicates, so it is negated
                     // to get uniqueness.
                     bUnique = !xRow->getBoolean(4);
                     bClustered = xRow->getShort(7) == qdbc::IndexType::CLUSTERED;
                     aQualifier = rQualifier;
                     aIndex = rIndex;
                 });
    if (!bFound)
        return {};
    // The primary key's index carries the primary key's name.
    bool bPrimary = false;
    orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_pTable->getMetaData();
    orv::Reference<qdbc::XResultSet> xResult = xMeta->getPrimaryKeys(
        m_pTable->getCatalogArgument(), m_pTable->getSchema(), m_pTable->getTableName());
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
    // One row is enough, since all rows of a primary key over several columns carry the same key
    // name. A key without a name never matches, because aIndex is not empty at this point.
    if (xRow.is() && xResult->next())
        bPrimary = m_pTable->namesEqual(cell(xRow, 6), aIndex);
    disposeComponent(xResult);
    // The bare name and the qualifier are handed over separately; OIndexHelper::refreshColumns
    // joins them again to find its rows.
    return new OIndexHelper(m_pTable, aIndex, aQualifier, bUnique, bPrimary, bClustered);
}

orv::Reference<beans::XPropertySet> OIndexesHelper::createDescriptor()
{
    return new qdbcx::OIndex(isCaseSensitive());
}

qdbcx::ObjectType
OIndexesHelper::appendObject(const rtl::OUString& rName,
                             const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    // Unlike columns and keys, an index is not kept as a copy for a table that is not yet in the
    // database; the append is refused. This and the next two checks come before any statement is
    // built, so a refused call changes nothing.
    if (m_pTable->isNew())
        dbtools::throwFunctionSequenceException(self());
    if (rName.isEmpty())
        dbtools::throwGenericSQLException(rtl::OUString(u"An index needs a name."), self());
    const std::vector<orv::Reference<beans::XPropertySet>> aColumns =
        descriptorColumns(xDescriptor);
    if (aColumns.empty())
        dbtools::throwGenericSQLException(rtl::OUString(u"An index needs at least one column."),
                                          self());

    const rtl::OUString aQuote = m_pTable->getQuote();
    // A unique index ix on table t over a, and b descending, becomes CREATE UNIQUE INDEX "ix" ON
    // "t" ("a" ASC,"b" DESC), if double quotes are the quote character.
    rtl::OUString aSql(u"CREATE ");
    if (property<bool>(xDescriptor, u"IsUnique", false))
        aSql += u"UNIQUE ";
    aSql += u"INDEX " + dbtools::quoteName(aQuote, rName) + u" ON " +
            m_pTable->getComposedName(dbtools::EComposeRule::eInIndexDefinitions) + u" (";
    bool bFirst = true;
    for (const orv::Reference<beans::XPropertySet>& xColumn : aColumns)
    {
        if (!bFirst)
            aSql += u",";
        bFirst = false;
        aSql += dbtools::quoteName(aQuote, property<rtl::OUString>(xColumn, u"Name", {}));
        // A column descriptor without a sort direction counts as ascending, and the direction is
        // always written out.
        aSql += property<bool>(xColumn, u"IsAscending", true) ? u" ASC" : u" DESC";
    }
    m_pTable->executeStatement(aSql + u")");
    return createObject(rName);
}

void OIndexesHelper::dropObject(sal_Int32, const rtl::OUString& rName)
{
    if (m_pTable->isNew())
        return;
    // "qualifier.index" as listed; a name that is listed as it stands is the index itself.
    rtl::OUString aQualifier, aIndex = rName;
    // Splits the listed name into qualifier and index by looking the index up instead of cutting
    // at the dot, since an index name may itself contain one. If no row matches, the qualifier
    // stays empty and the name is used as it was passed.
    forIndexRows(m_pTable, rName,
                 [&](const orv::Reference<qdbc::XRow>&, const rtl::OUString& rQualifier,
                     const rtl::OUString& rIndex)
                 {
                     aQualifier = rQualifier;
                     aIndex = rIndex;
                 });
    const rtl::OUString aQuote = m_pTable->getQuote();
    rtl::OUString aSql(u"DROP INDEX ");
    // With qualifier q, index ix and table t this gives DROP INDEX "q"."ix" ON "t"; without a
    // qualifier the first part and its dot are left out.
    if (!aQualifier.isEmpty())
        aSql += dbtools::quoteName(aQuote, aQualifier) + u".";
    aSql += dbtools::quoteName(aQuote, aIndex) + u" ON " +
            m_pTable->getComposedName(dbtools::EComposeRule::eInIndexDefinitions);
    m_pTable->executeStatement(aSql);
}

// ---- OIndexHelper

OIndexHelper::OIndexHelper(OTableHelper* pTable, const rtl::OUString& rName,
                           const rtl::OUString& rQualifier, bool bUnique, bool bPrimaryKeyIndex,
                           bool bClustered)
    : OIndex(rName, rQualifier, bUnique, bPrimaryKeyIndex, bClustered, pTable->isCaseSensitive()),
      m_pTable(pTable)
{
}

// Reads the index's column names and sort directions at once and gives them to a new collection,
// whose column objects are made on access. For a new index both lists stay empty.
void OIndexHelper::refreshColumns()
{
    const bool bCase = isCaseSensitive();
    std::vector<rtl::OUString> aNames;
    std::vector<bool> aAscending;
    if (!isNew())
    {
        // The name must have the same form that forIndexRows builds, qualifier, dot and index, or
        // no row would match and the index would seem to have no columns.
        const rtl::OUString aFullName = m_Catalog.isEmpty() ? m_Name : m_Catalog + u"." + m_Name;
        forIndexRows(
            m_pTable, aFullName,
            [&](const orv::Reference<qdbc::XRow>& xRow, const rtl::OUString&, const rtl::OUString&)
            {
                const rtl::OUString aColumn = cell(xRow, 9);
                // The skip comes before both push_back calls, so the two lists keep the same
                // length and entry i of one belongs to entry i of the other.
                if (aColumn.isEmpty())
                    return;
                aNames.push_back(aColumn);
                // Just "D" means descending. "A" counts as ascending, and so does a NULL, which
                // cell returns as an empty string.
                aAscending.push_back(cell(xRow, 10) != u"D");
            });
    }
    OTableHelper* pTable = m_pTable;
    // The two lists are captured as copies because they are local to this method, while the
    // factory lives on in the collection. The table is a plain pointer and has to outlive the
    // collection.
    auto aFactory = [pTable, aNames, aAscending,
                     bCase](const rtl::OUString& rName) -> qdbcx::ObjectType
    {
        // A name that is not among the index's columns, as when one is added later, is taken as
        // ascending.
        bool bAscending = true;
        for (std::size_t i = 0; i < aNames.size(); ++i)
            if (pTable->namesEqual(aNames[i], rName))
                bAscending = aAscending[i];
        // The index rows give just the name and the direction; type, precision and the rest come
        // from the table's column, or from the defaults below if the table has none of that name.
        orv::Reference<beans::XPropertySet> xColumn = tableColumn(pTable, rName);
        return new qdbcx::OIndexColumn(bAscending, rName,
                                       property<rtl::OUString>(xColumn, u"TypeName", {}),
                                       property<rtl::OUString>(xColumn, u"DefaultValue", {}),
                                       property<sal_Int32>(xColumn, u"IsNullable", 1),
                                       property<sal_Int32>(xColumn, u"Precision", 0),
                                       property<sal_Int32>(xColumn, u"Scale", 0),
                                       property<sal_Int32>(xColumn, u"Type", 0), bCase);
    };
    // Replaces the collection of an earlier refresh. The last argument makes empty index columns
    // with the same case rule for callers that append one.
    m_pColumns = std::make_unique<OSubColumns>(
        *this, bCase, m_aMutex, aNames, aFactory,
        [bCase] { return orv::Reference<beans::XPropertySet>(new qdbcx::OIndexColumn(bCase)); });
}

} // namespace connectivity
