// The catalog of a file connection: its tables with their columns.
#include <file/FCatalog.hxx>

#include <file/FConnection.hxx>
#include <file/FTable.hxx>

#include <com/tav/quor/qdbcx/XGroupsSupplier.hxx>
#include <com/tav/quor/qdbcx/XUsersSupplier.hxx>
#include <com/tav/quor/qdbcx/XViewsSupplier.hxx>

namespace connectivity::file
{

namespace
{

// Both collection constructors call this for their case flag. A null metadata reference gives
// false, the same answer as metadata that does not store mixed case.
bool storesMixedCase(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta)
{
    return xMeta.is() && xMeta->storesMixedCaseQuotedIdentifiers();
}

} // namespace

OFileCatalog::OFileCatalog(OConnection* pConnection)
    : qdbcx::OCatalog(pConnection), m_pConnection(pConnection)
{
}

orv::Any OFileCatalog::queryInterface(const orv::Type& rType)
{
    // An empty Any tells the caller that the interface is not there. The catalog offers no groups,
    // users or views, and getTypes has to leave out the same three types so that both answers
    // agree.
    if (rType == orv::typeOf<qdbcxapi::XGroupsSupplier>() ||
        rType == orv::typeOf<qdbcxapi::XUsersSupplier>() ||
        rType == orv::typeOf<qdbcxapi::XViewsSupplier>())
        return orv::Any();
    return qdbcx::OCatalog::queryInterface(rType);
}

orv::Sequence<orv::Type> OFileCatalog::getTypes()
{
    std::vector<orv::Type> aTypes;
    for (const orv::Type& rType : qdbcx::OCatalog::getTypes())
        if (rType != orv::typeOf<qdbcxapi::XGroupsSupplier>() &&
            rType != orv::typeOf<qdbcxapi::XUsersSupplier>() &&
            rType != orv::typeOf<qdbcxapi::XViewsSupplier>())
            aTypes.push_back(rType);
    return orv::Sequence<orv::Type>(aTypes.data(), sal_Int32(aTypes.size()));
}

rtl::OUString OFileCatalog::buildName(const orv::Reference<qdbc::XRow>& xRow)
{
    // Column 3 is where ODatabaseMetaData::getTables puts the table name; catalog and schema, in
    // columns 1 and 2, are empty there and add nothing to the name.
    return xRow->getString(3);
}

void OFileCatalog::refreshTables()
{
    std::vector<rtl::OUString> aNames;
    // Without metadata the name list stays empty, so an existing collection is emptied rather than
    // left with old names. The empty type list passed to getTables counts as a request for tables.
    if (m_xMetaData.is())
        fillNames(m_xMetaData->getTables(orv::Any(), rtl::OUString(u"%"), rtl::OUString(u"%"), {}),
                  aNames);
    // An existing collection is refilled in place, so whoever holds it sees the new names; a new
    // one is built only the first time. It shares the catalog's mutex.
    if (m_pTables)
        m_pTables->reFill(aNames);
    else
        m_pTables = std::make_unique<OTables>(m_xMetaData, *this, m_aMutex, aNames);
}

void OFileCatalog::disposing()
{
    osl::MutexGuard aGuard(m_aMutex);
    qdbcx::OCatalog::disposing();
}

// The base class is built before m_xMetaData, so the case flag must come from the parameter and
// not from the member.
OTables::OTables(const orv::Reference<qdbc::XDatabaseMetaData>& xMetaData,
                 cppo::OWeakObject& rParent, osl::Mutex& rMutex,
                 const std::vector<rtl::OUString>& rNames)
    : OCollection(rParent, storesMixedCase(xMetaData), rMutex, rNames, false, true),
      m_xMetaData(xMetaData)
{
}

OTables::~OTables() = default;

orv::Any OTables::queryInterface(const orv::Type& rType)
{
    if (rType == orv::typeOf<qdbc::XColumnLocate>() ||
        rType == orv::typeOf<qdbcxapi::XDataDescriptorFactory>() ||
        rType == orv::typeOf<qdbcxapi::XAppend>() || rType == orv::typeOf<qdbcxapi::XDrop>())
        return orv::Any();
    return OCollection::queryInterface(rType);
}

void OTables::impl_refresh()
{
    // The cast is unchecked: the parent must be an OFileCatalog, as it is when refreshTables
    // builds the collection. The call comes back to this object through reFill.
    static_cast<OFileCatalog&>(m_rParent).refreshTables();
}

qdbcx::ObjectType OTables::createObject(const rtl::OUString&)
{
    return {};
}

OColumns::OColumns(OFileTable* pTable, osl::Mutex& rMutex, const std::vector<rtl::OUString>& rNames)
    : OCollection(*pTable,
                  pTable->getConnection() &&
                      storesMixedCase(pTable->getConnection()->getMetaData()),
                  rMutex, rNames, false, true),
      m_pTable(pTable)
{
}

void OColumns::impl_refresh()
{
    m_pTable->refreshColumns();
}

qdbcx::ObjectType OColumns::findTableColumn(const rtl::OUString& rName) const
{
    const auto& rColumns = m_pTable->getTableColumns()->get();
    auto named = [&](const qdbcx::ObjectType& xColumn)
    {
        rtl::OUString aName;
        xColumn->getPropertyValue(u"Name") >>= aName;
        return namesEqual(aName, rName);
    };
    // The collection holds the descriptors' names in their order: its position of the name is
    // the column's, found without reading every column's properties before it (a table of
    // thousands of columns made each walk over them quadratic in property reads).
    const sal_Int32 nIndex = indexOf(rName);
    // The position is only a hint, so its range and the name found there are both checked. A
    // result of -1 or a different name leads to the full scan below.
    if (nIndex >= 0 && std::size_t(nIndex) < rColumns.size() &&
        named(rColumns[std::size_t(nIndex)]))
        return rColumns[std::size_t(nIndex)];
    for (const auto& xColumn : rColumns)
        if (named(xColumn))
            return xColumn;
    return {};
}

qdbcx::ObjectType OColumns::createObject(const rtl::OUString& rName)
{
    if (!m_pTable->getConnection())
        return {};
    orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_pTable->getConnection()->getMetaData();
    orv::Reference<qdbc::XResultSet> xResult =
        xMeta->getColumns(orv::Any(), m_pTable->getSchema(), m_pTable->getTableName(), rName);
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
    if (!xResult.is() || !xRow.is())
        return {};
    // The name goes to getColumns as a pattern, so other columns may come back too: "A_B" also
    // matches "AXB". Only a row whose column 4 equals the name exactly is used, and no such row
    // gives an empty object.
    while (xResult->next())
    {
        if (xRow->getString(4) == rName)
            return new qdbcx::OColumn(rName, xRow->getString(6), xRow->getString(13),
                                      rtl::OUString(), xRow->getInt(11), xRow->getInt(7),
                                      xRow->getInt(9), xRow->getInt(5), false, false, false,
                                      xMeta->storesMixedCaseQuotedIdentifiers());
    }
    return {};
}

} // namespace connectivity::file
