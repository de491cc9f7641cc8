// The base of every file driver's table: its columns and its file.
#include <file/FTable.hxx>

#include <file/FCatalog.hxx>
#include <file/FConnection.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbcx/XAlterTable.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XIndexesSupplier.hxx>
#include <com/tav/quor/qdbcx/XKeysSupplier.hxx>
#include <com/tav/quor/qdbcx/XRename.hxx>
#include <cppo/tunnel.hxx>

namespace connectivity::file
{

namespace
{

// Serves as a table for file drivers that answers interface queries, lists columns and closes its
// stream, while its row and column changes do nothing. Column data sits in two places:
// getColumnNames reads the descriptions in m_aColumns, while refreshColumns fills the m_pColumns
// collection from the connection's metadata. The connection pointer may be null, which gives
// case-insensitive names and an empty collection. Disposal runs the base class first, then closes
// the file and drops the metadata.
bool caseSensitiveOf(OConnection* pConnection)
{
    if (!pConnection)
        return false;
    orv::Reference<qdbc::XDatabaseMetaData> xMeta = pConnection->getMetaData();
    return xMeta.is() && xMeta->storesMixedCaseQuotedIdentifiers();
}

} // namespace

// The base class is initialised before m_pConnection, so the case rule is worked out from the
// parameter. m_aColumns starts as an empty list because getColumnNames dereferences it unchecked.
OFileTable::OFileTable(qdbcx::OCollection* pTables, OConnection* pConnection)
    : qdbcx::OTable(pTables, caseSensitiveOf(pConnection)), m_pConnection(pConnection),
      m_aColumns(new OSQLColumns)
{
}

OFileTable::OFileTable(qdbcx::OCollection* pTables, OConnection* pConnection,
                       const rtl::OUString& rName, const rtl::OUString& rType,
                       const rtl::OUString& rDescription, const rtl::OUString& rSchemaName,
                       const rtl::OUString& rCatalogName)
    : qdbcx::OTable(pTables, caseSensitiveOf(pConnection), rName, rType, rDescription, rSchemaName,
                    rCatalogName),
      m_pConnection(pConnection), m_aColumns(new OSQLColumns)
{
}

OFileTable::~OFileTable() = default;

// Shared by queryInterface and getTypes so that the two agree: a type hidden from one is hidden
// from the other.
bool OFileTable::isStructureInterface(const orv::Type& rType)
{
    return rType == orv::typeOf<qdbcxapi::XKeysSupplier>() ||
           rType == orv::typeOf<qdbcxapi::XRename>() ||
           rType == orv::typeOf<qdbcxapi::XAlterTable>() ||
           rType == orv::typeOf<qdbcxapi::XIndexesSupplier>() ||
           rType == orv::typeOf<qdbcxapi::XDataDescriptorFactory>();
}

orv::Any OFileTable::queryInterface(const orv::Type& rType)
{
    // A plain file table cannot change its structure or name.
    if (isStructureInterface(rType))
        return orv::Any();
    return qdbcx::OTable::queryInterface(rType);
}

orv::Sequence<orv::Type> OFileTable::getTypes()
{
    std::vector<orv::Type> aTypes;
    for (const orv::Type& rType : qdbcx::OTable::getTypes())
        if (!isStructureInterface(rType))
            aTypes.push_back(rType);
    return orv::Sequence<orv::Type>(aTypes.data(), sal_Int32(aTypes.size()));
}

std::vector<rtl::OUString> OFileTable::getColumnNames() const
{
    std::vector<rtl::OUString> aNames;
    // Names come out in the order of m_aColumns; a Name value that is no string leaves an empty
    // entry, so positions still match.
    for (const auto& xColumn : m_aColumns->get())
    {
        rtl::OUString aName;
        xColumn->getPropertyValue(u"Name") >>= aName;
        aNames.push_back(aName);
    }
    return aNames;
}

orv::Sequence<sal_Int8> OFileTable::getOrvTunnelImplementationId()
{
    // Created once, on the first call, so the id stays the same for the life of the process and
    // can be compared.
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

sal_Int64 OFileTable::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    // Zero means the id is not this class's, and the base class is asked next.
    if (sal_Int64 nSomething = cppo::getSomethingImpl(rId, this))
        return nSomething;
    return qdbcx::OTable::getSomething(rId);
}

orv::Reference<qdbc::XDatabaseMetaData> OFileTable::getMetaData() const
{
    return m_xMetaData;
}

void OFileTable::refreshColumns()
{
    std::vector<rtl::OUString> aNames;
    if (m_pConnection)
    {
        orv::Reference<qdbc::XResultSet> xResult = m_pConnection->getMetaData()->getColumns(
            orv::Any(), m_SchemaName, m_Name, rtl::OUString(u"%"));
        // The query yields an empty reference if the result set has no XRow, and the name list
        // then stays empty.
        orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY);
        if (xResult.is() && xRow.is())
            while (xResult->next())
                aNames.push_back(xRow->getString(4));
    }
    // An existing collection is refilled in place, so pointers to it stay valid.
    if (m_pColumns)
        m_pColumns->reFill(aNames);
    else
        m_pColumns = std::make_unique<OColumns>(this, m_aMutex, aNames);
}

void OFileTable::FileClose()
{
    osl::MutexGuard aGuard(m_aMutex);
    // Flushes only a stream opened for writing. Both pointers are null afterwards, so a second
    // call does nothing.
    if (m_pFileStream && (m_pFileStream->GetStreamMode() & STREAM_WRITE))
        m_pFileStream->Flush();
    m_pFileStream.reset();
    m_pBuffer.reset();
}

// The three row operations ignore their arguments; false tells the caller that no row was changed.
bool OFileTable::InsertRow(OValueRefVector&, bool, const orv::Reference<container::XIndexAccess>&)
{
    return false;
}
bool OFileTable::DeleteRow(const OSQLColumns&)
{
    return false;
}
bool OFileTable::UpdateRow(OValueRefVector&, OValueRefRow&,
                           const orv::Reference<container::XIndexAccess>&)
{
    return false;
}
void OFileTable::addColumn(const orv::Reference<beans::XPropertySet>&) {}
void OFileTable::dropColumn(sal_Int32) {}

std::unique_ptr<QvStream> OFileTable::createStream_simpleError(const rtl::OUString& rURL,
                                                               StreamMode eOpenMode)
{
    // The stream reports a failure to open through its error state; it raises nothing.
    auto pStream = std::make_unique<QvFileStream>(rURL, eOpenMode);
    // The caller gets either an open stream that it owns or null, so a null check is all it needs.
    if (!pStream->IsOpen() || pStream->GetError())
        return nullptr;
    return pStream;
}

void OFileTable::disposing()
{
    qdbcx::OTable::disposing();
    osl::MutexGuard aGuard(m_aMutex);
    // FileClose locks m_aMutex again on the same thread, which relies on osl mutexes being
    // recursive.
    FileClose();
    m_xMetaData.clear();
}

} // namespace connectivity::file
