// The tables and views of the Adabas catalog: created, altered and dropped by statements.
#include <adabas/AdabasTableParts.hxx>

#include <adabas/AdabasHelpers.hxx>

#include <cppo/exception.hxx>
#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/propertymap.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbc/KeyRule.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbcx/KeyType.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XKeysSupplier.hxx>
#include <cppo/tunnel.hxx>
#include <osl/mutex.hxx>
#include <rtl/ustrbuf.hxx>

namespace connectivity::adabas
{

namespace ColumnValue = com::tav::quor::qdbc::ColumnValue;
namespace KeyRule = com::tav::quor::qdbc::KeyRule;
namespace KeyType = com::tav::quor::qdbcx::KeyType;
using dbtools::OPropertyMap;
using dbtools::quoteName;

namespace
{

} // namespace

// Finishes a bracketed column list that the caller has opened. After FOREIGN KEY ( with columns A
// and B, the buffer ends in ("A","B"). nProperty selects which name is written: the column's own
// for the key side, PROPERTY_ID_RELATEDCOLUMN for the referenced side. Without columns it returns
// false and leaves the buffer as it was.
bool appendKeyColumns(rtl::OUStringBuffer& rBuf, const rtl::OUString& rQuote,
                      const orv::Reference<beans::XPropertySet>& xKey, sal_Int32 nProperty)
{
    orv::Reference<qdbcxapi::XColumnsSupplier> xSupplier(xKey, orv::QUERY);
    orv::Reference<container::XIndexAccess> xColumns(
        xSupplier.is() ? xSupplier->getColumns() : orv::Reference<container::XNameAccess>(),
        orv::QUERY);
    if (!xColumns.is() || xColumns->getCount() == 0)
        return false;
    for (sal_Int32 i = 0; i < xColumns->getCount(); ++i)
    {
        orv::Reference<beans::XPropertySet> xColumn(xColumns->getByIndex(i), orv::QUERY);
        if (!xColumn.is())
            continue;
        rBuf.append(quoteName(rQuote, getStringProperty(xColumn, nProperty)));
        rBuf.append(u',');
    }
    // Each name was followed by a comma, so the last one is overwritten with the closing bracket
    // instead of being removed.
    rBuf.setCharAt(rBuf.getLength() - 1, u')');
    return true;
}

// Yields a fragment with a blank at each end, ready to follow the column list. A rule outside the
// four cases adds no text, which leaves the choice to the server's default.
rtl::OUString deleteRuleText(sal_Int32 nRule)
{
    switch (nRule)
    {
    case KeyRule::CASCADE:
        return rtl::OUString(u" ON DELETE CASCADE ");
    case KeyRule::RESTRICT:
        return rtl::OUString(u" ON DELETE RESTRICT ");
    case KeyRule::SET_NULL:
        return rtl::OUString(u" ON DELETE SET NULL ");
    case KeyRule::SET_DEFAULT:
        return rtl::OUString(u" ON DELETE SET DEFAULT ");
    default:
        return rtl::OUString();
    }
}

// Writes the second half of a foreign key, after its own columns. Quoting aside, a key to S.T with
// related column ID and the cascade rule gives REFERENCES S.T (ID) ON DELETE CASCADE. On false,
// the REFERENCES text is already in the buffer, so the caller has to abandon the statement; both
// callers throw.
bool appendForeignKeyReference(rtl::OUStringBuffer& rBuf, const rtl::OUString& rQuote,
                               const orv::Reference<beans::XPropertySet>& xKey)
{
    const sal_Int32 nDeleteRule = getIntProperty(xKey, dbtools::PROPERTY_ID_DELETERULE);
    rtl::OUString aSchema, aTable;
    splitQualifiedName(getStringProperty(xKey, dbtools::PROPERTY_ID_REFERENCEDTABLE), aSchema,
                       aTable);
    rBuf.append(u" REFERENCES " + quotedQualified(rQuote, aSchema, aTable) + u" (");
    if (!appendKeyColumns(rBuf, rQuote, xKey, dbtools::PROPERTY_ID_RELATEDCOLUMN))
        return false;
    rBuf.append(deleteRuleText(nDeleteRule));
    return true;
}

// ---- tables

OTables::OTables(const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData, OAdabasCatalog& rCatalog,
                 osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames)
    : OCollection(rCatalog, true, rMutex, rNames, false, true), m_xMetaData(xMetaData)
{
}

// Lets go of the metadata before the base class is disposed. createObject and dropObject use
// m_xMetaData without a check, so they must not be called after this.
void OTables::disposing()
{
    m_xMetaData.clear();
    OCollection::disposing();
}

void OTables::impl_refresh()
{
    catalog().refreshTables();
}

// Splits the name into schema and table and takes type and description from the catalog row. Views
// come through here as well, with VIEW as their type, which dropObject later relies on. The result
// is empty when the catalog has no such table.
qdbcx::ObjectType OTables::createObject(const rtl::OUString& rName)
{
    rtl::OUString aSchema, aTable;
    splitQualifiedName(rName, aSchema, aTable);
    // The empty Any puts no restriction on the catalog.
    orv::Reference<qdbc::XResultSet> xResult =
        m_xMetaData->getTables(orv::Any(), aSchema, aTable, allTableTypes());
    qdbcx::ObjectType xRet;
    if (xResult.is())
    {
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
        if (xResult->next())
            xRet = new OAdabasTable(this, catalog().getConnection(), aTable, xRow->getString(4),
                                    xRow->getString(5), aSchema, rtl::OUString());
        disposeComponent(xResult);
    }
    return xRet;
}

orv::Reference<beans::XPropertySet> OTables::createDescriptor()
{
    return new OAdabasTable(this, catalog().getConnection());
}

// The statement runs first and the object is then read from the catalog, so a failed CREATE TABLE
// throws before any object exists.
qdbcx::ObjectType OTables::appendObject(const rtl::OUString& rName,
                                        const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    createTableInDatabase(xDescriptor);
    return createObject(rName);
}

// Composes the name under which a table is listed, in the form that createObject and dropObject
// split again. It has to agree with OAdabasTable::getName: schema S and name T give S.T, and an
// empty schema gives just T.
rtl::OUString OTables::getNameForObject(const qdbcx::ObjectType& xObject)
{
    orv::Reference<beans::XPropertySet> xTable(xObject, orv::QUERY);
    const rtl::OUString aSchema = getStringProperty(xTable, dbtools::PROPERTY_ID_SCHEMANAME);
    const rtl::OUString aName = getStringProperty(xTable, dbtools::PROPERTY_ID_NAME);
    return aSchema.isEmpty() ? aName : aSchema + u"." + aName;
}

// Lists a table that is already on the server, without running any SQL. OViews calls it after
// CREATE VIEW, because a view counts as a table too. The empty object stands for an entry whose
// table has not been built yet.
void OTables::announceNewTable(const rtl::OUString& rName)
{
    // Inserted before the listeners are told, so that a listener asking for the name finds it.
    insertElement(rName, qdbcx::ObjectType());
    notifyInserted(rName, qdbcx::ObjectType());
}

// Assembles one CREATE TABLE statement from the descriptor: first the columns, then the key
// clauses, then the closing bracket. Missing columns, a second primary key or a key without
// columns throw before anything reaches the server.
void OTables::createTableInDatabase(const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    OAdabasConnection* pConnection = catalog().getConnection();
    const rtl::OUString aQuote = pConnection->getMetaData()->getIdentifierQuoteString();
    rtl::OUStringBuffer aSql(u"CREATE TABLE ");

    // With no schema given, the statement leaves the table unqualified, but the upper-cased user
    // name is stored in the descriptor. Later readers of the descriptor, such as
    // writeTableComments, then see a full name.
    const rtl::OUString aSchema = getStringProperty(xDescriptor, dbtools::PROPERTY_ID_SCHEMANAME);
    if (!aSchema.isEmpty())
        aSql.append(quoteName(aQuote, aSchema) + u".");
    else
        xDescriptor->setPropertyValue(propertyName(dbtools::PROPERTY_ID_SCHEMANAME),
                                      orv::Any(pConnection->getUserName().toAsciiUpperCase()));
    aSql.append(quoteName(aQuote, getStringProperty(xDescriptor, dbtools::PROPERTY_ID_NAME)) +
                u" (");

    orv::Reference<qdbcxapi::XColumnsSupplier> xColumnsSupplier(xDescriptor, orv::QUERY);
    orv::Reference<container::XIndexAccess> xColumns(xColumnsSupplier.is()
                                                         ? xColumnsSupplier->getColumns()
                                                         : orv::Reference<container::XNameAccess>(),
                                                     orv::QUERY);
    if (!xColumns.is() || xColumns->getCount() == 0)
        dbtools::throwFunctionSequenceException(static_cast<cppo::OWeakObject*>(&m_rParent));
    for (sal_Int32 i = 0; i < xColumns->getCount(); ++i)
    {
        orv::Reference<beans::XPropertySet> xColumn(xColumns->getByIndex(i), orv::QUERY);
        if (!xColumn.is())
            continue;
        // The comma after each column is kept even for the last one: it separates the columns from
        // the first key clause, or becomes the closing bracket if no clause follows.
        aSql.append(quoteName(aQuote, getStringProperty(xColumn, dbtools::PROPERTY_ID_NAME)) +
                    u" " + buildColumnTypeText(xColumn) + buildColumnNullDefaultText(xColumn) +
                    u",");
    }

    orv::Reference<qdbcxapi::XKeysSupplier> xKeySupplier(xDescriptor, orv::QUERY);
    orv::Reference<container::XIndexAccess> xKeys =
        xKeySupplier.is() ? xKeySupplier->getKeys() : orv::Reference<container::XIndexAccess>();
    bool bHadPrimary = false;
    // Tells whether a key clause has been written. The first clause uses the comma left by the
    // columns; later ones have to bring their own.
    bool bAfterConstraint = false;
    for (sal_Int32 i = 0; xKeys.is() && i < xKeys->getCount(); ++i)
    {
        orv::Reference<beans::XPropertySet> xKey(xKeys->getByIndex(i), orv::QUERY);
        if (!xKey.is())
            continue;
        // Built apart from the statement, so that a key of another type can be skipped without
        // leaving a stray comma in aSql.
        rtl::OUStringBuffer aClause;
        switch (getIntProperty(xKey, dbtools::PROPERTY_ID_TYPE))
        {
        case KeyType::PRIMARY:
            // A table can have one primary key, so a second one in the descriptor is refused here
            // and not left to the server.
            if (bHadPrimary)
                throwEmptySQLException();
            bHadPrimary = true;
            aClause.append(u" PRIMARY KEY (");
            if (!appendKeyColumns(aClause, aQuote, xKey, dbtools::PROPERTY_ID_NAME))
                throwEmptySQLException();
            break;
        case KeyType::UNIQUE:
            aClause.append(u" UNIQUE (");
            if (!appendKeyColumns(aClause, aQuote, xKey, dbtools::PROPERTY_ID_NAME))
                throwEmptySQLException();
            break;
        case KeyType::FOREIGN:
            aClause.append(u" FOREIGN KEY (");
            if (!appendKeyColumns(aClause, aQuote, xKey, dbtools::PROPERTY_ID_NAME) ||
                !appendForeignKeyReference(aClause, aQuote, xKey))
                throwEmptySQLException();
            break;
        default:
            // Goes on with the next key of the loop, past the comma and the append below the
            // switch.
            continue;
        }
        if (bAfterConstraint)
            aSql.append(u',');
        aSql.append(aClause.makeStringAndClear());
        bAfterConstraint = true;
    }
    // With columns A and B and no keys, the text ends in a comma, which turns into the bracket.
    // After PRIMARY KEY ("A") it ends in the bracket of the key's own list, and after a delete
    // rule in a blank, so the table's bracket is added.
    if (aSql[aSql.getLength() - 1] == u',')
        aSql.setCharAt(aSql.getLength() - 1, u')');
    else
        aSql.append(u')');

    executeOnNewStatement(pConnection, aSql.makeStringAndClear());
    // Comments are statements of their own and need the table to exist, so they follow the CREATE.
    if (!getStringProperty(xDescriptor, dbtools::PROPERTY_ID_DESCRIPTION).isEmpty())
        writeTableComments(xDescriptor);
}

// Sends one COMMENT ON TABLE and then one COMMENT ON COLUMN for each column that has a
// description. The schema in the descriptor decides the qualification; createTableInDatabase has
// filled it in by the time it calls this.
void OTables::writeTableComments(const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    OAdabasConnection* pConnection = catalog().getConnection();
    const rtl::OUString aQuote = pConnection->getMetaData()->getIdentifierQuoteString();
    const rtl::OUString aSchema = getStringProperty(xDescriptor, dbtools::PROPERTY_ID_SCHEMANAME);
    const rtl::OUString aName = getStringProperty(xDescriptor, dbtools::PROPERTY_ID_NAME);
    const rtl::OUString aTable =
        (aSchema.isEmpty() ? rtl::OUString() : quoteName(aQuote, aSchema) + u".") +
        quoteName(aQuote, aName);

    // One statement object serves all the comments and is disposed after the last.
    orv::Reference<qdbc::XStatement> xStatement = pConnection->createStatement();
    xStatement->execute(
        u"COMMENT ON TABLE " + aTable + u" " +
        quoteLiteral(getStringProperty(xDescriptor, dbtools::PROPERTY_ID_DESCRIPTION)));
    orv::Reference<qdbcxapi::XColumnsSupplier> xSupplier(xDescriptor, orv::QUERY);
    orv::Reference<container::XIndexAccess> xColumns(xSupplier->getColumns(), orv::QUERY);
    for (sal_Int32 i = 0; xColumns.is() && i < xColumns->getCount(); ++i)
    {
        orv::Reference<beans::XPropertySet> xColumn(xColumns->getByIndex(i), orv::QUERY);
        if (!xColumn.is())
            continue;
        const rtl::OUString aDescription =
            getStringProperty(xColumn, dbtools::PROPERTY_ID_DESCRIPTION);
        if (aDescription.isEmpty())
            continue;
        xStatement->execute(
            u"COMMENT ON COLUMN " + aTable + u"." +
            quoteName(aQuote, getStringProperty(xColumn, dbtools::PROPERTY_ID_NAME)) + u" " +
            quoteLiteral(aDescription));
    }
    disposeComponent(xStatement);
}

// Drops the table or view on the server; an object that is still new was never created there and
// needs no SQL. A view is listed by both OTables and OViews, so dropping one here has to remove it
// from the other list as well.
void OTables::dropObject(sal_Int32 nIndex, const rtl::OUString& rName)
{
    qdbcx::ObjectType xObject = getObject(nIndex);
    if (qdbcx::ODescriptor::isNew(xObject))
        return;
    rtl::OUString aSchema, aTable;
    splitQualifiedName(rName, aSchema, aTable);
    orv::Reference<beans::XPropertySet> xTable(xObject, orv::QUERY);
    // The type decides the keyword, since views sit in this list beside tables and need DROP VIEW.
    const bool bIsView =
        xTable.is() && getStringProperty(xTable, dbtools::PROPERTY_ID_TYPE) == u"VIEW";
    const rtl::OUString aQuote = m_xMetaData->getIdentifierQuoteString();
    executeOnNewStatement(catalog().getConnection(),
                          rtl::OUString(bIsView ? u"DROP VIEW " : u"DROP TABLE ") +
                              quotedQualified(aQuote, aSchema, aTable));
    if (!bIsView)
        return;
    // The view list can be absent, in which case there is no entry to remove. The cast relies on
    // the catalog keeping an OViews there.
    auto* pViews = static_cast<OViews*>(catalog().getPrivateViews());
    if (pViews && pViews->hasByName(rName))
        pViews->dropViewEntry(rName);
}

// ---- views

OViews::OViews(const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData, OAdabasCatalog& rCatalog,
               osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames)
    : OCollection(rCatalog, true, rMutex, rNames, false, true), m_xMetaData(xMetaData)
{
}

void OViews::disposing()
{
    m_xMetaData.clear();
    OCollection::disposing();
}

void OViews::impl_refresh()
{
    // The view list itself is read again by the catalog's refreshViews.
    catalog().refreshTables();
}

// Reads the view's row from DOMAIN.SHOW_VIEW and builds the view from the first one found; with no
// row, the result is empty. Quoting aside, S.V searches for OWNER = S AND VIEWNAME = V, while a
// bare V searches by view name under any owner.
qdbcx::ObjectType OViews::createObject(const rtl::OUString& rName)
{
    rtl::OUString aSchema, aView;
    splitQualifiedName(rName, aSchema, aView);
    rtl::OUStringBuffer aSql(u"SELECT DISTINCT * FROM DOMAIN.SHOW_VIEW WHERE ");
    if (!aSchema.isEmpty())
        aSql.append(u"OWNER = " + quoteLiteral(aSchema) + u" AND ");
    aSql.append(u"VIEWNAME = " + quoteLiteral(aView));

    orv::Reference<qdbc::XStatement> xStatement = catalog().getConnection()->createStatement();
    orv::Reference<qdbc::XResultSet> xResult = xStatement->executeQuery(aSql.makeStringAndClear());
    qdbcx::ObjectType xRet;
    if (xResult.is())
    {
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
        if (xResult->next())
            xRet = new qdbcx::OView(true, aView, m_xMetaData, 0, xRow->getString(3), aSchema,
                                    rtl::OUString());
        disposeComponent(xResult);
    }
    // The statement is disposed after its result set, which depends on it.
    disposeComponent(xStatement);
    return xRet;
}

orv::Reference<beans::XPropertySet> OViews::createDescriptor()
{
    return new qdbcx::OView(true, rtl::OUString(), m_xMetaData);
}

// As with tables, the view is created first and then read back from the catalog.
qdbcx::ObjectType OViews::appendObject(const rtl::OUString& rName,
                                       const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    createViewInDatabase(xDescriptor);
    return createObject(rName);
}

void OViews::dropObject(sal_Int32 nIndex, const rtl::OUString& rName)
{
    // Set while dropViewEntry runs: OTables::dropObject has already dropped the view on the
    // server, and just the list entry is left to remove.
    if (m_bInDrop)
        return;
    qdbcx::ObjectType xObject = getObject(nIndex);
    if (qdbcx::ODescriptor::isNew(xObject))
        return;
    rtl::OUString aSchema, aView;
    splitQualifiedName(rName, aSchema, aView);
    executeOnNewStatement(
        catalog().getConnection(),
        u"DROP VIEW" + quotedQualified(m_xMetaData->getIdentifierQuoteString(), aSchema, aView));
}

// Removes a view from the list with no statement sent. The flag makes dropObject return early when
// dropByName reaches it.
void OViews::dropViewEntry(const rtl::OUString& rName)
{
    m_bInDrop = true;
    try
    {
        dropByName(rName);
    }
    catch (...)
    {
        // Cleared on the failure path too; a flag left standing would make every later drop of a
        // view skip its SQL.
        m_bInDrop = false;
        throw;
    }
    m_bInDrop = false;
}

// Creates the view from the descriptor's command text and then enters it in the table list. The
// command is appended as it is, since it is the query itself and neither a name nor a literal.
void OViews::createViewInDatabase(const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    OAdabasConnection* pConnection = catalog().getConnection();
    const rtl::OUString aQuote = m_xMetaData->getIdentifierQuoteString();
    rtl::OUStringBuffer aSql(u"CREATE VIEW ");
    rtl::OUString aSchema = getStringProperty(xDescriptor, dbtools::PROPERTY_ID_SCHEMANAME);
    if (!aSchema.isEmpty())
        aSql.append(quoteName(aQuote, aSchema) + u".");
    else
    {
        // The user name fills both the descriptor and the local schema, although the statement
        // stays unqualified, because the table list is given a full name below.
        aSchema = m_xMetaData->getUserName();
        xDescriptor->setPropertyValue(propertyName(dbtools::PROPERTY_ID_SCHEMANAME),
                                      orv::Any(aSchema));
    }
    const rtl::OUString aName = getStringProperty(xDescriptor, dbtools::PROPERTY_ID_NAME);
    aSql.append(quoteName(aQuote, aName) + u" AS " +
                getStringProperty(xDescriptor, dbtools::PROPERTY_ID_COMMAND));
    executeOnNewStatement(pConnection, aSql.makeStringAndClear());
    // Follows the statement, so a view the server refused is never announced. If the tables have
    // not been set up, there is no list to update.
    if (auto* pTables = static_cast<OTables*>(catalog().getPrivateTables()))
        pTables->announceNewTable(aSchema + u"." + aName);
}

// ---- table

OAdabasTable::OAdabasTable(qdbcx::OCollection* pTables, OAdabasConnection* pConnection)
    : OTableHelper(pTables, pConnection, true), m_pConnection(pConnection)
{
}

OAdabasTable::OAdabasTable(qdbcx::OCollection* pTables, OAdabasConnection* pConnection,
                           const rtl::OUString& rName, const rtl::OUString& rType,
                           const rtl::OUString& rDescription, const rtl::OUString& rSchemaName,
                           const rtl::OUString& rCatalogName)
    : OTableHelper(pTables, pConnection, true, rName, rType, rDescription, rSchemaName,
                   rCatalogName),
      m_pConnection(pConnection)
{
}

// The id is created once, on the first call, and stays the same from then on; getSomething can
// recognise this class only if callers pass that very id.
orv::Sequence<sal_Int8> OAdabasTable::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

// A non-zero result means the id belonged to this class. Any other id goes on to the base class,
// which may know it.
sal_Int64 OAdabasTable::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    if (sal_Int64 n = cppo::getSomethingImpl(rId, this))
        return n;
    return OTableHelper::getSomething(rId);
}

// Gives the same name as OTables::getNameForObject, so a table is found in the list under what it
// calls itself.
rtl::OUString OAdabasTable::getName()
{
    return m_SchemaName.isEmpty() ? m_Name : m_SchemaName + u"." + m_Name;
}

// Sends a sub-transaction command and logs a failure instead of passing it on. This matters most
// for the rollback, which runs inside catch blocks and must not replace the error being handled
// there.
void OAdabasTable::runQuietly(const char16_t* pSql)
{
    try
    {
        executeOnNewStatement(m_pConnection, rtl::OUString(pSql));
    }
    catch (const orv::Exception&)
    {
        // The sub-transaction brackets are a convenience of the server; a change that needs
        // them reports its own error.
        cppo::logDroppedException();
    }
}

// Each call has to be matched by endSubTransaction on success or rollbackSubTransaction on
// failure, as alterColumnByName and OColumns::appendObject do.
void OAdabasTable::beginSubTransaction()
{
    runQuietly(u"SUBTRANS BEGIN");
}

void OAdabasTable::endSubTransaction()
{
    runQuietly(u"SUBTRANS END");
}

void OAdabasTable::rollbackSubTransaction()
{
    runQuietly(u"SUBTRANS ROLLBACK");
}

// Quoting aside, gives ALTER TABLE S.T COLUMN C with no blank at the end, so whatever is appended
// has to start with one, like " DROP DEFAULT".
rtl::OUString OAdabasTable::buildAlterColumnPrefix(const rtl::OUString& rColumnName)
{
    const rtl::OUString aQuote = getQuote();
    return u"ALTER TABLE " + quotedQualified(aQuote, m_SchemaName, m_Name) + u" COLUMN " +
           quoteName(aQuote, rColumnName);
}

// NO_NULLS gives NOT NULL; every other value, an unknown nullability included, gives DEFAULT NULL.
void OAdabasTable::changeColumnNullability(sal_Int32 nNullable, const rtl::OUString& rColumnName)
{
    executeOnNewStatement(
        m_pConnection, buildAlterColumnPrefix(rColumnName) +
                           (nNullable == ColumnValue::NO_NULLS ? u" NOT NULL" : u" DEFAULT NULL"));
}

// Changes a column to match the descriptor by comparing old and new settings and sending a
// statement just for what differs, all within one sub-transaction. On a new table the column is
// replaced in the collection and no SQL runs.
void OAdabasTable::alterColumnByName(const rtl::OUString& rColName,
                                     const orv::Reference<beans::XPropertySet>& xDescriptor)
{
    osl::MutexGuard aGuard(m_aMutex);
    connectivity::checkDisposed(rBHelper.bDisposed);
    // With the columns not loaded yet, this check is passed over; for an existing table, the name
    // is then looked up by getByName inside the try block.
    if (m_pColumns && !m_pColumns->hasByName(rColName))
        throw container::NoSuchElementException(rColName,
                                                static_cast<qdbcxapi::XAlterTable*>(this));
    if (isNew())
    {
        if (m_pColumns)
        {
            m_pColumns->dropByName(rColName);
            m_pColumns->appendByDescriptor(xDescriptor);
        }
        return;
    }
    beginSubTransaction();
    try
    {
        // The old column is the yardstick for every comparison below, so it is fetched before the
        // first statement changes anything.
        orv::Reference<beans::XPropertySet> xOld(getColumns()->getByName(rColName), orv::QUERY);
        // A difference in any of the three resends the whole type. Going from precision 10 to 20
        // with the same type and scale is enough.
        if (getIntProperty(xOld, dbtools::PROPERTY_ID_TYPE) !=
                getIntProperty(xDescriptor, dbtools::PROPERTY_ID_TYPE) ||
            getIntProperty(xOld, dbtools::PROPERTY_ID_PRECISION) !=
                getIntProperty(xDescriptor, dbtools::PROPERTY_ID_PRECISION) ||
            getIntProperty(xOld, dbtools::PROPERTY_ID_SCALE) !=
                getIntProperty(xDescriptor, dbtools::PROPERTY_ID_SCALE))
            executeOnNewStatement(m_pConnection, buildAlterColumnPrefix(rColName) + u" " +
                                                     buildColumnTypeText(xDescriptor));

        const sal_Int32 nNullable = getIntProperty(xDescriptor, dbtools::PROPERTY_ID_ISNULLABLE);
        if (getIntProperty(xOld, dbtools::PROPERTY_ID_ISNULLABLE) != nNullable)
            changeColumnNullability(nNullable, rColName);

        const rtl::OUString aOldDefault =
            getStringProperty(xOld, dbtools::PROPERTY_ID_DEFAULTVALUE);
        const rtl::OUString aNewDefault =
            getStringProperty(xDescriptor, dbtools::PROPERTY_ID_DEFAULTVALUE);
        // The default is written as a literal, as CREATE TABLE writes it.
        if (!aOldDefault.isEmpty() && !aNewDefault.isEmpty() && aOldDefault != aNewDefault)
            executeOnNewStatement(m_pConnection, buildAlterColumnPrefix(rColName) + u" ALTER " +
                                                     quoteLiteral(aNewDefault));
        else if (!aOldDefault.isEmpty() && aNewDefault.isEmpty())
            executeOnNewStatement(m_pConnection,
                                  buildAlterColumnPrefix(rColName) + u" DROP DEFAULT");
        else if (aOldDefault.isEmpty() && !aNewDefault.isEmpty())
            executeOnNewStatement(m_pConnection, buildAlterColumnPrefix(rColName) + u" ADD " +
                                                     quoteLiteral(aNewDefault));

        // Renaming comes last because all the statements above address the column by its old name.
        const rtl::OUString aNewName = getStringProperty(xDescriptor, dbtools::PROPERTY_ID_NAME);
        // Names that differ just in ASCII case count as equal, so Name to NAME sends no rename.
        if (!aNewName.equalsIgnoreAsciiCase(rColName))
        {
            const rtl::OUString aQuote = getQuote();
            executeOnNewStatement(m_pConnection, u"RENAME COLUMN " +
                                                     quotedQualified(aQuote, m_SchemaName, m_Name) +
                                                     u"." + quoteName(aQuote, rColName) + u" TO " +
                                                     quoteName(aQuote, aNewName));
        }
        // Read again after the rename, so the collection lists the column under its new name. It
        // is still inside the try block, and a failed refresh rolls the changes back too.
        if (m_pColumns)
            m_pColumns->refresh();
    }
    catch (...)
    {
        rollbackSubTransaction();
        throw;
    }
    endSubTransaction();
}

} // namespace connectivity::adabas

namespace connectivity::adabas
{

// The collection shares the table's mutex, so the guard in OColumns::appendObject and the one in
// alterColumnByName exclude each other across threads. It also keeps a plain pointer to the table
// and must not outlive it.
std::unique_ptr<qdbcx::OCollection>
OAdabasTable::newColumnsCollection(const std::vector<rtl::OUString>& rNames)
{
    return std::make_unique<OColumns>(this, m_aMutex, rNames);
}

// An OKeys collection, so that added keys go through its appendObject and take the name the server
// gave them.
std::unique_ptr<qdbcx::OCollection>
OAdabasTable::newKeysCollection(const std::vector<rtl::OUString>& rNames)
{
    return std::make_unique<OKeys>(this, m_aMutex, rNames);
}

// Created under the same terms as the columns: the table's mutex is shared and the pointer back to
// the table is not owned.
std::unique_ptr<qdbcx::OCollection>
OAdabasTable::newIndexesCollection(const std::vector<rtl::OUString>& rNames)
{
    return std::make_unique<OIndexes>(this, m_aMutex, rNames);
}

} // namespace connectivity::adabas
